// Registers the classes that form files may name (forms, images, shapes, action lists, actions,
// pop-up menus) with the class registry, once.
#pragma once

namespace Forms {

void RegisterStandardClasses();

}  // namespace Forms
