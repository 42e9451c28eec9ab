// The class library's own start-up: the classes form files may name, the picture kinds and the
// screen-reader bridge's start, registered by explicit calls so that a program gets all of them
// however it is linked (a linker drops unreferenced objects of a static archive, and with them any
// registration left to their static initialisers).
#pragma once

namespace Forms {

// Registers everything once; the application object calls it as it is made.
void InitializeLibraryUnits();

}  // namespace Forms
