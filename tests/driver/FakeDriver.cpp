// A stand-in for the card maker's driver library. The build makes one file from this per
// case, each named like the real library in its own directory; a definition leaves out one
// name, or makes the library unloadable by needing a symbol nobody defines.
#include <cstdint>
#include <cstdlib>

#ifdef FAKE_DRIVER_UNRESOLVED
extern "C" std::int32_t FakeDriverSymbolNobodyDefines();
#endif

#ifndef FAKE_DRIVER_WITHOUT_GetNumCards
extern "C" std::int32_t GetNumCards()
{
#ifdef FAKE_DRIVER_UNRESOLVED
    return FakeDriverSymbolNobodyDefines();
#else
    // The card-list tests choose the count for each case.
    const char* cards = std::getenv("FAKE_DRIVER_CARDS");
    return cards ? static_cast<std::int32_t>(std::strtol(cards, nullptr, 10)) : 3;
#endif
}
#endif

#define FAKE_ENTRY_POINT(name) \
    extern "C" void name() {}

FAKE_ENTRY_POINT(QueryCardInfo)
FAKE_ENTRY_POINT(QueryBARBase)
FAKE_ENTRY_POINT(WaitForIRQ)
FAKE_ENTRY_POINT(COSWaitForIRQ)
FAKE_ENTRY_POINT(WDGHandleIRQ)
FAKE_ENTRY_POINT(AbortRequest)
FAKE_ENTRY_POINT(CloseCard)
FAKE_ENTRY_POINT(WDGInit)
FAKE_ENTRY_POINT(WDGSetTimeout)
FAKE_ENTRY_POINT(WDGSetResetDuration)
FAKE_ENTRY_POINT(WDGPet)
FAKE_ENTRY_POINT(WDGReadTemp)
FAKE_ENTRY_POINT(WDGReadStatus)
FAKE_ENTRY_POINT(WDGStart)
FAKE_ENTRY_POINT(WDGStop)
FAKE_ENTRY_POINT(EmergencyReboot)
FAKE_ENTRY_POINT(InPortB)
FAKE_ENTRY_POINT(OutPortB)
FAKE_ENTRY_POINT(InPort)
FAKE_ENTRY_POINT(OutPort)
FAKE_ENTRY_POINT(InPortL)
FAKE_ENTRY_POINT(OutPortL)
FAKE_ENTRY_POINT(InPortDWord)
FAKE_ENTRY_POINT(OutPortDWord)
FAKE_ENTRY_POINT(RelInPortB)
FAKE_ENTRY_POINT(RelOutPortB)
FAKE_ENTRY_POINT(RelInPort)
FAKE_ENTRY_POINT(RelOutPort)
FAKE_ENTRY_POINT(RelInPortL)
FAKE_ENTRY_POINT(RelOutPortL)
FAKE_ENTRY_POINT(RelInPortDWord)
#ifndef FAKE_DRIVER_WITHOUT_RelOutPortDWord
FAKE_ENTRY_POINT(RelOutPortDWord)
#endif
