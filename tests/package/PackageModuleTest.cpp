// The package's module entry, unit table, unit initialisation and component registration, seen from a
// host that uses the shared class library (the same rtl70/vcl70 the package uses).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "PackageTestSupport.h"
#include "rtl/Exception.h"
#include "rtl/Units.h"

using namespace PackageTest;

namespace {

// Opens or loads the built package inside a host that shares its class library, and checks what
// that does to the module list, the class registry and the units' initialisation counts. These are
// process-wide, so a test takes a snapshot, acts, and expects the same values once the package is
// gone; a test that leaves a unit in use would upset later ones. Opening runs the module entry
// alone, initialising raises the unit counts, and registering reports the component classes to a
// callback the host installs.
std::map<std::string, int> UnitCounts() {
    std::map<std::string, int> counts;
    for (const System::TUnitInfo& unit : System::ClassLibraryUnits())
        counts[unit.Name] = System::ClassLibraryUnitInitCount(unit.Name);
    return counts;
}

// Compares the handle's value without using what it refers to, so it can be asked about a package
// that is already closed.
bool ModuleListed(Classes::HMODULE instance) {
    for (Classes::TLibModule* m = Classes::LibModuleList(); m; m = m->Next)
        if (m->Instance == instance) return true;
    return false;
}

// The position of a table entry among the class library's units, or -1 when it is not one of them.
int ClassLibraryIndex(const Classes::TUnitEntry& entry) {
    const auto& units = System::ClassLibraryUnits();
    for (std::size_t i = 0; i < units.size(); ++i) {
        // The name comes from the library's own list, so the entry is used without a null check.
        // Units are matched by their pair of functions, and the index doubles as the dependency
        // rank.
        const Classes::TUnitEntry* known = System::ClassLibraryUnitEntry(units[i].Name);
        if (known->Initialization == entry.Initialization && known->Finalization == entry.Finalization)
            return static_cast<int>(i);
    }
    return -1;
}

// Null when the export is absent. Callers keep the package open for as long as they read the
// table.
const Classes::TPackageInfoTable* InfoTable(const TOpenedPackage& package) {
    auto* get = package.Export<const Classes::TPackageInfoTable*()>("GetPackageInfoTable");
    return get ? get() : nullptr;
}

}  // namespace

TEST(PackageModule, OpeningRecordsOneModuleAndClosingTakesItAndItsClassesAway) {
    const int modulesBefore = Classes::RegisteredModuleCount();
    const auto unitsBefore = UnitCounts();
    TOpenedPackage package;
    ASSERT_TRUE(package.IsOpen());
    // Taken before Close, because Module looks up a symbol and a closed package has none to give.
    const Classes::HMODULE instance = package.Module();

    EXPECT_EQ(Classes::RegisteredModuleCount(), modulesBefore + 1);
    ASSERT_NE(Classes::LibModuleList(), nullptr);
    // The newest module is expected at the head of the list. The record is not read again after
    // Close.
    const Classes::TLibModule& record = *Classes::LibModuleList();
    EXPECT_EQ(record.Instance, instance);
    EXPECT_EQ(record.CodeInstance, 0u);
    EXPECT_EQ(record.DataInstance, 0u);
    EXPECT_EQ(record.ResInstance, 0u);
    EXPECT_EQ(UnitCounts(), unitsBefore) << "opening alone must not initialise any unit";
    // The button's class registers itself when the package's code is loaded.
    System::TClass button = Classes::GetClass("TZAQButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Classes::ModuleOfAddress(button), instance);

    package.Close();
    EXPECT_EQ(Classes::RegisteredModuleCount(), modulesBefore);
    EXPECT_FALSE(ModuleListed(instance));
    EXPECT_EQ(Classes::GetClass("TZAQButton"), nullptr) << "an unloaded package's class must leave the registry";
    EXPECT_EQ(UnitCounts(), unitsBefore);
}

TEST(PackageModule, UnitTableHasOneAddressAndEndsWithTheButtonUnit) {
    TOpenedPackage package;
    ASSERT_TRUE(package.IsOpen());
    const Classes::TPackageInfoTable* table = InfoTable(package);
    ASSERT_NE(table, nullptr);
    // Repeated calls must give the same address, so the table cannot be rebuilt for each caller.
    EXPECT_EQ(InfoTable(package), table);
    EXPECT_EQ(InfoTable(package), table);
    // Three is the least possible: the start-up unit, one class library unit and the button unit.
    ASSERT_GE(table->UnitCount, 3);

    const Classes::TUnitEntry& last = table->Units[table->UnitCount - 1];
    EXPECT_EQ(reinterpret_cast<void*>(last.Initialization), package.Symbol(UnitInitializationSymbol));
    EXPECT_EQ(reinterpret_cast<void*>(last.Finalization), package.Symbol(UnitFinalizationSymbol));
    // Without this, a missing symbol and a null table entry would compare equal above.
    EXPECT_NE(package.Symbol(UnitInitializationSymbol), nullptr);
}

TEST(PackageModule, UnitTableListsTheStartUpUnitThenClassLibraryUnitsInDependencyOrder) {
    TOpenedPackage package;
    ASSERT_TRUE(package.IsOpen());
    const Classes::TPackageInfoTable* table = InfoTable(package);
    ASSERT_NE(table, nullptr);
    ASSERT_GE(table->UnitCount, 3);

    EXPECT_EQ(ClassLibraryIndex(table->Units[0]), -1) << "the start-up unit is the package's own";
    EXPECT_EQ(ClassLibraryIndex(table->Units[table->UnitCount - 1]), -1);
    std::vector<std::string> listed;
    // Starting at -1 lets index 0 pass while a unit foreign to the library, also -1, fails. The
    // strict comparison rejects repeats too: indexes 0, 3, 2 would stop at the third.
    int previous = -1;
    for (int i = 1; i < table->UnitCount - 1; ++i) {
        const int index = ClassLibraryIndex(table->Units[i]);
        ASSERT_GT(index, previous) << "entry " << i << " is not a class library unit in dependency order";
        previous = index;
        listed.push_back(System::ClassLibraryUnits()[index].Name);
    }
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front(), "System");
    for (const char* used : {"Sysutils", "Typinfo", "Classes", "Messages", "Graphics", "Imglist", "Actnlist",
                             "Controls", "Forms", "Windows"})
        EXPECT_NE(std::find(listed.begin(), listed.end(), used), listed.end()) << used << " is missing";
}

TEST(PackageUnits, LoadingThePackageTwiceInitialisesEachUnitOnce) {
    const auto before = UnitCounts();
    const Classes::HMODULE first = Classes::LoadPackage(ZAQ_PACKAGE_PATH);
    const Classes::HMODULE second = Classes::LoadPackage(ZAQ_PACKAGE_PATH);
    EXPECT_EQ(first, second);
    const auto loaded = UnitCounts();
    int listedUnits = 0;
    for (const auto& [name, count] : loaded) {
        // A unit the package lists goes up by one despite two loads, and one it does not list
        // stays as it was.
        EXPECT_LE(count, before.at(name) + 1) << name;
        listedUnits += count - before.at(name);
    }
    EXPECT_GE(listedUnits, 10);

    // Each load is paired with its own unload; the counts may drop only at the last.
    Classes::UnloadPackage(second);
    EXPECT_EQ(UnitCounts(), loaded) << "the first load still holds the units";
    Classes::UnloadPackage(first);
    EXPECT_EQ(UnitCounts(), before);
}

// The class library's own loader refuses what the designer refuses: a broken file before dlopen,
// and the loaded package under a second name, with the first load's units left as they were.
TEST(PackageUnits, ACutFileOrTheLoadedPackageUnderAnotherNameIsRefused) {
    // The process id keeps test runs that overlap from sharing a folder.
    const std::string folder = testing::TempDir() + "package_names_" + std::to_string(getpid());
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string link = folder + "/link.so";
    const std::string copy = folder + "/copy.so";
    const std::string cut = folder + "/cut.so";
    // The link is the same file under another path, the copy a different file with the same
    // content, and the cut file keeps just the first 3000 bytes.
    ASSERT_EQ(symlink(ZAQ_PACKAGE_PATH, link.c_str()), 0);
    std::filesystem::copy_file(ZAQ_PACKAGE_PATH, copy);
    std::filesystem::copy_file(ZAQ_PACKAGE_PATH, cut);
    std::filesystem::resize_file(cut, 3000);

    const auto before = UnitCounts();
    // Loaded first, so that the link and the copy have a loaded package to clash with.
    const Classes::HMODULE first = Classes::LoadPackage(ZAQ_PACKAGE_PATH);
    const auto loaded = UnitCounts();
    const int modules = Classes::RegisteredModuleCount();
    for (const auto& [path, fault] : std::vector<std::pair<std::string, std::string>>{
             {link, "is the package already loaded as"}, {copy, "holds the same package as"}, {cut, "is cut short"}}) {
        try {
            Classes::LoadPackage(path);
            ADD_FAILURE() << path << " was loaded";
        } catch (const Sysutils::EPackageError& error) {
            EXPECT_NE(error.Message().find("package " + path + ": " + fault), std::string::npos) << error.Message();
        }
        EXPECT_EQ(UnitCounts(), loaded) << path;
        EXPECT_EQ(Classes::RegisteredModuleCount(), modules) << path;
    }
    Classes::UnloadPackage(first);
    EXPECT_EQ(UnitCounts(), before);
    std::filesystem::remove_all(folder);
}

TEST(PackageUnits, UnitsTheHostInitialisedFirstAreOnlyCountedByThePackage) {
    const Classes::TUnitEntry* classes = System::ClassLibraryUnitEntry("Classes");
    const Classes::TUnitEntry* graphics = System::ClassLibraryUnitEntry("graphics");  // names ignore case
    ASSERT_NE(classes, nullptr);
    ASSERT_NE(graphics, nullptr);
    EXPECT_EQ(System::ClassLibraryUnitEntry("NoSuchUnit"), nullptr);
    EXPECT_EQ(System::ClassLibraryUnitInitCount("NoSuchUnit"), -1);
    // Classes goes from this value to +1 by the host's call, +2 while the package is initialised,
    // back to +1 when the block ends, and to the start after the host's Finalization.
    const int classesBefore = System::ClassLibraryUnitInitCount("Classes");
    classes->Initialization();
    graphics->Initialization();
    {
        TInitializedPackage package;
        ASSERT_TRUE(package.IsOpen());
        EXPECT_EQ(System::ClassLibraryUnitInitCount("Classes"), classesBefore + 2);
        // An absolute count, so it holds only if no earlier test left Controls in use.
        EXPECT_EQ(System::ClassLibraryUnitInitCount("Controls"), 1);
    }
    EXPECT_EQ(System::ClassLibraryUnitInitCount("Classes"), classesBefore + 1) << "the host's use remains";
    EXPECT_EQ(System::ClassLibraryUnitInitCount("Controls"), 0);
    // The host releases its units in the reverse of the order it initialised them.
    graphics->Finalization();
    classes->Finalization();
    EXPECT_EQ(System::ClassLibraryUnitInitCount("Classes"), classesBefore);
    EXPECT_EQ(System::ClassLibraryUnitInitCount("Graphics"), 0);
}

TEST(PackageRegistration, RegisterPutsExactlyTheButtonOnPageZAQ) {
    std::vector<std::pair<std::string, std::vector<std::string>>> pages;
    // The callback writes to the local pages, so it must be removed before this test returns;
    // otherwise a later registration would write to a dead vector.
    Classes::SetRegisterComponentsProc([&](const System::String& page, const std::vector<System::TClass>& classes) {
        std::vector<std::string> names;
        // Names are kept as strings because the class references point into the package and end
        // with it.
        for (System::TClass cls : classes) names.push_back(cls->ClassName());
        pages.emplace_back(page, names);
    });
    {
        TInitializedPackage package;
        ASSERT_TRUE(package.IsOpen());
        package.Call(RegisterSymbol);
        // Must hold before pages[0] is read, and it also shows that Register reports a single
        // page.
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].first, "ZAQ");
        EXPECT_EQ(pages[0].second, std::vector<std::string>{"TZAQButton"});
        System::TClass button = Classes::FindClass("TZAQButton");
        EXPECT_EQ(Classes::ModuleOfAddress(button), package.Module());
        EXPECT_EQ(button->UnitName(), "ZAQButton");
    }
    Classes::SetRegisterComponentsProc(nullptr);
    EXPECT_EQ(Classes::GetClass("TZAQButton"), nullptr);
}
