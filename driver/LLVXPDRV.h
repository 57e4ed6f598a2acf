#pragma once

#include <cstdint>
#include <optional>

// Run-time binding of the card maker's driver library, "VXPDRV.dll". The program is not
// linked against it, so it starts and works without it; each entry point below is the
// address the library exports under that name, or null while unbound or missing. They live in
// the unit's namespace: under their bare names they would be the program's own symbols of the
// library's names, and could stand in for the library's exports.

namespace LLVXPDRV {

using TGetNumCards = std::int32_t (*)();

// The only entry point the program calls: the number of cards the driver knows.
extern TGetNumCards GetNumCards;

// Bound for completeness, never called here; their signatures are the maker's.
extern void* QueryCardInfo;
extern void* QueryBARBase;
extern void* WaitForIRQ;
extern void* COSWaitForIRQ;
extern void* WDGHandleIRQ;
extern void* AbortRequest;
extern void* CloseCard;
extern void* WDGInit;
extern void* WDGSetTimeout;
extern void* WDGSetResetDuration;
extern void* WDGPet;
extern void* WDGReadTemp;
extern void* WDGReadStatus;
extern void* WDGStart;
extern void* WDGStop;
extern void* EmergencyReboot;
extern void* InPortB;
extern void* OutPortB;
extern void* InPort;
extern void* OutPort;
extern void* InPortL;
extern void* OutPortL;
extern void* InPortDWord;
extern void* OutPortDWord;
extern void* RelInPortB;
extern void* RelOutPortB;
extern void* RelInPort;
extern void* RelOutPort;
extern void* RelInPortL;
extern void* RelOutPortL;
extern void* RelInPortDWord;
extern void* RelOutPortDWord;

// True once one attempt found all entry points; later calls of LoadDriverLibrary then do nothing.
extern bool DriverEntryPointsBound;

// Loads the library through the system's search order and binds every entry point by name.
// A missing library leaves everything as it was; a missing name leaves its entry point null
// and the binding incomplete, so the next call tries again. Reports nothing.
void LoadDriverLibrary();

// What GetNumCards answers, or nothing when it is not bound: never calls a null entry point.
std::optional<std::int32_t> DriverCardCount();

}  // namespace LLVXPDRV
