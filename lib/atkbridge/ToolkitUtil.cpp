// The utility class's answers.
#include "ToolkitUtil.h"

#include <atk/atk.h>

#include "AccessibleObjects.h"

namespace Atkbridge {

namespace {
AtkObject* RootAccessible() { return TAccessibleObjects::Root(); }
const gchar* ToolkitName() { return "ZAQ"; }
const gchar* ToolkitVersion() { return "1.0"; }
}  // namespace

bool TToolkitUtil::Install() {
    // Kept for the process: the class must outlive every call the bridge makes.
    auto* klass = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    klass->get_root = RootAccessible;
    klass->get_toolkit_name = ToolkitName;
    klass->get_toolkit_version = ToolkitVersion;
    // ATK's own listeners hook the signals our objects emit, which is all the bridge needs.
    return klass->add_global_event_listener != nullptr;
}

}  // namespace Atkbridge
