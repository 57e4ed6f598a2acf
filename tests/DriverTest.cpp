// Runs once per case, each run in a fresh process whose loader path holds one stand-in for
// the driver library (see tests/driver): the binding lives in process-wide state, and the
// loader reads its path only at start-up. Usage: driver_tests CASE [gtest flags].

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ErrorBoxes.h"
#include "LLVXPDRV.h"
#include "Library.h"
#include "Services.h"
#include "Testing.h"

namespace {

using namespace LLVXPDRV;

struct BindingCase {
    std::string_view name;
    bool loadable;
    std::vector<std::string_view> missing;  // names the library does not export
    bool bound;
    std::optional<std::int32_t> cards;
    bool secondCallBindsAgain;
    int opensAfterTwoCalls;
};

const BindingCase Cases[] = {
    {"absent", false, {}, false, std::nullopt, false, 0},
    {"unloadable", false, {}, false, std::nullopt, false, 0},
    {"complete", true, {}, true, 3, false, 1},
    {"without_RelOutPortDWord", true, {"RelOutPortDWord"}, false, 3, true, 2},
    {"without_GetNumCards", true, {"GetNumCards"}, false, std::nullopt, true, 2},
};

const BindingCase* chosenCase = nullptr;

// Every entry point's reference as it stands now, by the name it is bound under.
std::vector<std::pair<std::string_view, void*>> References()
{
    return {
        {"GetNumCards", reinterpret_cast<void*>(GetNumCards)},
        {"QueryCardInfo", QueryCardInfo},
        {"QueryBARBase", QueryBARBase},
        {"WaitForIRQ", WaitForIRQ},
        {"COSWaitForIRQ", COSWaitForIRQ},
        {"WDGHandleIRQ", WDGHandleIRQ},
        {"AbortRequest", AbortRequest},
        {"CloseCard", CloseCard},
        {"WDGInit", WDGInit},
        {"WDGSetTimeout", WDGSetTimeout},
        {"WDGSetResetDuration", WDGSetResetDuration},
        {"WDGPet", WDGPet},
        {"WDGReadTemp", WDGReadTemp},
        {"WDGReadStatus", WDGReadStatus},
        {"WDGStart", WDGStart},
        {"WDGStop", WDGStop},
        {"EmergencyReboot", EmergencyReboot},
        {"InPortB", InPortB},
        {"OutPortB", OutPortB},
        {"InPort", InPort},
        {"OutPort", OutPort},
        {"InPortL", InPortL},
        {"OutPortL", OutPortL},
        {"InPortDWord", InPortDWord},
        {"OutPortDWord", OutPortDWord},
        {"RelInPortB", RelInPortB},
        {"RelOutPortB", RelOutPortB},
        {"RelInPort", RelInPort},
        {"RelOutPort", RelOutPort},
        {"RelInPortL", RelInPortL},
        {"RelOutPortL", RelOutPortL},
        {"RelInPortDWord", RelInPortDWord},
        {"RelOutPortDWord", RelOutPortDWord},
    };
}

// Asks the loader directly, without adding a lasting open of the library.
void* Exported(std::string_view name)
{
    void* library = dlopen("VXPDRV.dll", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return nullptr;
    void* address = dlsym(library, std::string(name).c_str());
    dlclose(library);
    return address;
}

// The loader keeps a count of opens per library; closing them one by one until it is gone
// tells how many there were. Unloads the library, so it comes last.
int OpenCount()
{
    int opens = 0;
    while (void* library = dlopen("VXPDRV.dll", RTLD_NOW | RTLD_NOLOAD)) {
        dlclose(library);
        dlclose(library);
        if (++opens > 100) break;  // marked never-to-unload: no count to read
    }
    return opens;
}

// Anything the binding says, on the console or in a message box.
class Reports {
public:
    Reports()
    {
        SetMessageBoxHook([this](const std::string& text, const std::string&, unsigned) {
            said_ += text;
            return IDOK;
        });
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
    }
    ~Reports() { SetMessageBoxHook(nullptr); }
    std::string Collect()
    {
        return said_ + testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    }

private:
    std::string said_;
};

class DriverBinding : public testing::Test {
protected:
    void SetUp() override
    {
        if (!chosenCase) GTEST_SKIP() << "run with a case name to test the binding";
    }

    void ExpectReferencesAsExported() const
    {
        for (const auto& [name, address] : References()) {
            SCOPED_TRACE(name);
            const auto& missing = chosenCase->missing;
            if (!chosenCase->loadable || std::find(missing.begin(), missing.end(), name) != missing.end())
                EXPECT_EQ(address, nullptr);
            else
                EXPECT_TRUE(address && address == Exported(name));
        }
    }
};

}  // namespace

TEST_F(DriverBinding, BindsWhatIsExportedSilentlyAndAgainOnlyWhenIncomplete)
{
    const BindingCase& c = *chosenCase;
    SCOPED_TRACE(c.name);
    Reports reports;
    LoadDriverLibrary();
    EXPECT_EQ(reports.Collect(), "");

    ExpectReferencesAsExported();
    EXPECT_EQ(DriverEntryPointsBound, c.bound);
    EXPECT_EQ(DriverCardCount(), c.cards);

    // A marker in one reference shows whether the second call looks the names up again.
    static int marker;
    QueryCardInfo = &marker;
    LoadDriverLibrary();
    if (c.secondCallBindsAgain)
        ExpectReferencesAsExported();
    else
        EXPECT_EQ(QueryCardInfo, &marker);
    EXPECT_EQ(DriverEntryPointsBound, c.bound);
    EXPECT_EQ(OpenCount(), c.opensAfterTwoCalls);
}

// The seam itself, run with the library that lacks RelOutPortDWord on the loader's path.
TEST(LibrarySeam, LoadsByBareNameAndKeepsTheNamesToItself)
{
    const HMODULE library = LoadLibrary("VXPDRV.dll");
    ASSERT_NE(library, nullptr);
    EXPECT_NE(GetProcAddress(library, "GetNumCards"), nullptr);
    EXPECT_EQ(GetProcAddress(library, "RelOutPortDWord"), nullptr);
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "GetNumCards"), nullptr) << "its names must not reach the whole process";
}

// This program exports its own symbols (see tests/CMakeLists.txt), as a program built to be
// extended does: its references must not answer to the names the library exports.
TEST(LibrarySeam, TheBindingTakesNoneOfTheLibrarysNames)
{
    for (const auto& entry : References())
        EXPECT_EQ(dlsym(RTLD_DEFAULT, std::string(entry.first).c_str()), nullptr) << entry.first;
}

TEST(LibrarySeam, NamesThatCannotBeMeantFindNothing)
{
    using namespace std::string_literals;
    for (const std::string& fileName : {""s, "NoSuchLibrary.dll"s, "VXPDRV.dll\0x"s}) {
        SCOPED_TRACE(fileName);
        EXPECT_EQ(LoadLibrary(fileName), nullptr);
    }
    const HMODULE library = LoadLibrary("VXPDRV.dll");
    ASSERT_NE(library, nullptr);
    for (const std::string& name : {""s, "GetNumCards\0x"s}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GetProcAddress(library, name), nullptr);
    }
    EXPECT_EQ(GetProcAddress(nullptr, "malloc"), nullptr) << "no module must not mean every module";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    FailTestsOnMessageBoxes();
    if (argc > 1) {
        const auto found = std::find_if(std::begin(Cases), std::end(Cases),
                                        [&](const BindingCase& c) { return c.name == argv[1]; });
        if (found == std::end(Cases)) {
            std::cerr << "driver_tests: unknown case \"" << argv[1] << "\"; the cases are:";
            for (const BindingCase& c : Cases) std::cerr << ' ' << c.name;
            std::cerr << '\n';
            return 2;
        }
        chosenCase = &*found;
    }
    const int result = RUN_ALL_TESTS();
    if (result == 0 && testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::cerr << "driver_tests: the filter selected no test\n";
        return 1;
    }
    return result;
}
