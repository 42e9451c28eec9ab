// The class library's unit registry: one counter and one start-up/shut-down pair per unit.
#include "rtl/Units.h"

#include <array>
#include <cstring>
#include <utility>

#include "rtl/TextCase.h"

namespace System {

namespace {

// Picture kinds and classes register through static objects, so no unit has start-up work yet;
// a unit that gains some names its functions here.
constexpr std::array<TUnitInfo, 17> UnitTable{{
    {"System", nullptr, nullptr},
    {"Types", nullptr, nullptr},
    {"Sysutils", nullptr, nullptr},
    {"Typinfo", nullptr, nullptr},
    {"Classes", nullptr, nullptr},
    {"Messages", nullptr, nullptr},
    {"Graphics", nullptr, nullptr},
    {"Jpeg", nullptr, nullptr},
    {"Pngimage", nullptr, nullptr},
    {"Gifimg", nullptr, nullptr},
    {"Imglist", nullptr, nullptr},
    {"Windows", nullptr, nullptr},
    {"Controls", nullptr, nullptr},
    {"Actnlist", nullptr, nullptr},
    {"Screens", nullptr, nullptr},
    {"Extctrls", nullptr, nullptr},
    {"Forms", nullptr, nullptr},
}};

std::array<Classes::TUnitCounter, UnitTable.size()>& Counters() {
    static std::array<Classes::TUnitCounter, UnitTable.size()> counters;
    return counters;
}

template <std::size_t Index>
void EnterUnit() {
    if (Counters()[Index].Enter() && UnitTable[Index].Initialization) UnitTable[Index].Initialization();
}

template <std::size_t Index>
void LeaveUnit() {
    if (Counters()[Index].Leave() && UnitTable[Index].Finalization) UnitTable[Index].Finalization();
}

template <std::size_t... Index>
constexpr std::array<Classes::TUnitEntry, sizeof...(Index)> MakeEntries(std::index_sequence<Index...>) {
    return {Classes::TUnitEntry{&EnterUnit<Index>, &LeaveUnit<Index>}...};
}

// Static storage, so every caller gets the same addresses.
constexpr std::array<Classes::TUnitEntry, UnitTable.size()> Entries =
    MakeEntries(std::make_index_sequence<UnitTable.size()>());

int IndexOf(const char* unitName) {
    if (!unitName) return -1;
    for (std::size_t i = 0; i < UnitTable.size(); ++i)
        if (Sysutils::SameText(UnitTable[i].Name, unitName)) return static_cast<int>(i);
    return -1;
}

}  // namespace

const std::vector<TUnitInfo>& ClassLibraryUnits() {
    static const std::vector<TUnitInfo> units(UnitTable.begin(), UnitTable.end());
    return units;
}

const Classes::TUnitEntry* ClassLibraryUnitEntry(const char* unitName) {
    const int index = IndexOf(unitName);
    return index < 0 ? nullptr : &Entries[index];
}

int ClassLibraryUnitInitCount(const char* unitName) {
    const int index = IndexOf(unitName);
    return index < 0 ? -1 : Counters()[index].Count();
}

}  // namespace System
