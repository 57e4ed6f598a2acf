/*
 * Holds the driver's entry points as process-wide variables and binds them in one pass.
 * LoadDriverLibrary loads the library, fills GetNumCards and then each entry of the name table,
 * and marks the binding done only when none of them came back null. DriverCardCount is the guarded
 * way to call the one typed entry point.
 */
#include "LLVXPDRV.h"

#include <array>
#include <string>

#include "Library.h"

namespace LLVXPDRV {

TGetNumCards GetNumCards = nullptr;
void* QueryCardInfo = nullptr;
void* QueryBARBase = nullptr;
void* WaitForIRQ = nullptr;
void* COSWaitForIRQ = nullptr;
void* WDGHandleIRQ = nullptr;
void* AbortRequest = nullptr;
void* CloseCard = nullptr;
void* WDGInit = nullptr;
void* WDGSetTimeout = nullptr;
void* WDGSetResetDuration = nullptr;
void* WDGPet = nullptr;
void* WDGReadTemp = nullptr;
void* WDGReadStatus = nullptr;
void* WDGStart = nullptr;
void* WDGStop = nullptr;
void* EmergencyReboot = nullptr;
void* InPortB = nullptr;
void* OutPortB = nullptr;
void* InPort = nullptr;
void* OutPort = nullptr;
void* InPortL = nullptr;
void* OutPortL = nullptr;
void* InPortDWord = nullptr;
void* OutPortDWord = nullptr;
void* RelInPortB = nullptr;
void* RelOutPortB = nullptr;
void* RelInPort = nullptr;
void* RelOutPort = nullptr;
void* RelInPortL = nullptr;
void* RelOutPortL = nullptr;
void* RelInPortDWord = nullptr;
void* RelOutPortDWord = nullptr;

bool DriverEntryPointsBound = false;

namespace {

// The maker's file name, kept on every system so a user installs the one file under one name.
const std::string DriverFileName = "VXPDRV.dll";

// Pairs an exported name with the variable that receives its address, so a single loop binds all
// 32 of them.
struct UntypedEntryPoint {
    const char* name;
    void** reference;
};

// In the library's own order, after GetNumCards, which comes first.
const std::array<UntypedEntryPoint, 32> UntypedEntryPoints = {{
    {"QueryCardInfo", &QueryCardInfo},
    {"QueryBARBase", &QueryBARBase},
    {"WaitForIRQ", &WaitForIRQ},
    {"COSWaitForIRQ", &COSWaitForIRQ},
    {"WDGHandleIRQ", &WDGHandleIRQ},
    {"AbortRequest", &AbortRequest},
    {"CloseCard", &CloseCard},
    {"WDGInit", &WDGInit},
    {"WDGSetTimeout", &WDGSetTimeout},
    {"WDGSetResetDuration", &WDGSetResetDuration},
    {"WDGPet", &WDGPet},
    {"WDGReadTemp", &WDGReadTemp},
    {"WDGReadStatus", &WDGReadStatus},
    {"WDGStart", &WDGStart},
    {"WDGStop", &WDGStop},
    {"EmergencyReboot", &EmergencyReboot},
    {"InPortB", &InPortB},
    {"OutPortB", &OutPortB},
    {"InPort", &InPort},
    {"OutPort", &OutPort},
    {"InPortL", &InPortL},
    {"OutPortL", &OutPortL},
    {"InPortDWord", &InPortDWord},
    {"OutPortDWord", &OutPortDWord},
    {"RelInPortB", &RelInPortB},
    {"RelOutPortB", &RelOutPortB},
    {"RelInPort", &RelInPort},
    {"RelOutPort", &RelOutPort},
    {"RelInPortL", &RelInPortL},
    {"RelOutPortL", &RelOutPortL},
    {"RelInPortDWord", &RelInPortDWord},
    {"RelOutPortDWord", &RelOutPortDWord},
}};

}  // namespace

void LoadDriverLibrary()
{
    if (DriverEntryPointsBound) return;
    // Never freed: the bound addresses must stay valid until the process ends.
    const HMODULE module = LoadLibrary(DriverFileName);
    // Without the library, every variable keeps what it held and the flag stays false, so a later
    // call tries again.
    if (!module) return;

    GetNumCards = reinterpret_cast<TGetNumCards>(GetProcAddress(module, "GetNumCards"));
    bool complete = GetNumCards != nullptr;
    // The loop goes on past a missing name, so every name that is found gets bound even when the
    // binding stays incomplete.
    for (const UntypedEntryPoint& entry : UntypedEntryPoints) {
        *entry.reference = GetProcAddress(module, entry.name);
        complete = complete && *entry.reference != nullptr;
    }
    DriverEntryPointsBound = complete;
}

std::optional<std::int32_t> DriverCardCount()
{
    // Only GetNumCards is checked, not DriverEntryPointsBound, so the count works even when some
    // other name was missing.
    if (!GetNumCards) return std::nullopt;
    return GetNumCards();
}

}  // namespace LLVXPDRV
