// Loading, using and unloading the package many times leaves nothing behind: no module record, no
// class, no unit use, and (under valgrind or the leak checker) no memory.
#include <gtest/gtest.h>

#include <memory>

#include "PackageTestSupport.h"
#include "rtl/Component.h"
#include "rtl/Units.h"

using namespace PackageTest;

TEST(PackageLeak, FiftyLoadsAndUnloadsLeaveNothingBehind) {
    const int modulesBefore = Classes::RegisteredModuleCount();
    const int controlsBefore = System::ClassLibraryUnitInitCount("Controls");
    Classes::SetRegisterComponentsProc([](const System::String&, const std::vector<System::TClass>&) {});
    for (int round = 0; round < 50; ++round) {
        {
            TInitializedPackage package;
            ASSERT_TRUE(package.IsOpen());
            package.Call(RegisterSymbol);
            // A button made and freed through its class reference, as a designer would.
            Classes::TComponent owner(nullptr);
            System::TObject* button = Classes::FindClass("TZAQButton")->Create(&owner);
            ASSERT_NE(button, nullptr);
            ASSERT_EQ(owner.ComponentCount(), 1);
        }
        ASSERT_EQ(Classes::RegisteredModuleCount(), modulesBefore) << "round " << round;
        ASSERT_EQ(Classes::GetClass("TZAQButton"), nullptr) << "round " << round;
        ASSERT_EQ(System::ClassLibraryUnitInitCount("Controls"), controlsBefore) << "round " << round;
    }
    Classes::SetRegisterComponentsProc(nullptr);
}
