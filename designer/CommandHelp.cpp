// The text of the designer's help.
#include "CommandHelp.h"

#include <array>

namespace Designer {

namespace {

// One command's help. Page looks it up by Command and prints Text whole, while Summary cuts the
// synopsis out of Text, so both fields have a form to keep.
struct TPage {
    // Compared letter for letter with what the user typed, so it must be spelled as in the command
    // table of the command-line parser.
    const char* Command;
    // Must begin with "usage: zaqdesigner " and have a blank line straight after the synopsis:
    // Summary skips the first by its length and stops at the second. It must end with a newline
    // too, since Page adds just one more to make a blank line.
    const char* Text;
};

// Shared by every page and by the summary, so the search order for packages is worded in one
// place. It ends with its own newline; callers add only the blank line around it.
const char* const Packages =
    "PKG.so: a component package. A name with no folder (libZAQ.so) is looked for beside\n"
    "zaqdesigner, then in its installation's library folder (../lib), then in each folder of\n"
    "ZAQ_PACKAGE_PATH (folders separated by ':'), then in the current folder.\n";

// Shown on the summary and on the pages of the commands that document --set. The parser doesn't
// check any of these forms: it splits the argument at its first equals sign and passes the rest on
// as text, so a value may hold further equals signs.
const char* const Values =
    "Values (--set Prop=Value) are written as in a form file: numbers (12, -1, $1F), identifiers\n"
    "(True, blGlyphTop, clBtnFace), sets ([fsBold, fsItalic], [] for none), quoted strings\n"
    "('It''s', #9). A string property also takes plain text (Caption=Hello). A picture or bitmap\n"
    "property takes a picture file as @FILE (BMP, JPEG, GIF, PNG or icon, told apart by its\n"
    "content), or nil for none. A picture property also takes one picture made for several\n"
    "display scales, each window drawing the variant for its own: @FOLDER, a folder holding\n"
    "NAME.png (1x) and NAME@2x.png, NAME@1.5x.png ... (PNG or BMP, 1x to 4x, one NAME), or\n"
    "@FILE,FILE... naming such files. Each variant is its scale times the 1x size, rounded.\n"
    "Nested properties are dotted: Font.Name=\"DejaVu Sans\".\n"
    "An event takes the name of its handler in the program's form class (OnClick=OkButtonClick,\n"
    "a plain identifier; nil unbinds it): the designer stores the name, and the program's unit\n"
    "(see 'zaqdesigner unit --help') declares the handler.\n"
    "A value the component does not keep as given is reported as a warning.\n";

// The order here is the order of the summary. The count must match the entries: too many won't
// compile, but too few leave entries with null pointers at the end, which the comparison in Page
// and the string made in Summary can't take. A new command needs a page here and a row in the
// parser's command table, or asking for help on it by name is refused as an unknown command.
const std::array<TPage, 11> Pages = {{
    {"palette", "usage: zaqdesigner palette PKG.so...\n\n"
                "Loads the packages and prints one line per class they register: palette page,\n"
                "class name and the package's description.\n"},
    {"bitmap", "usage: zaqdesigner bitmap PKG.so... CLASS OUT.png\n\n"
               "Writes the palette bitmap of CLASS (the package's BITMAP resource named after the\n"
               "class in capitals) as a PNG.\n"},
    {"place", "usage: zaqdesigner place PKG.so... --form WIDTHxHEIGHT --class CLASS [--name NAME]\n"
              "                         [--bounds LEFT,TOP,WIDTH,HEIGHT] [--set Prop=Value]...\n"
              "                         [--class ...]... [--form-class TCLASS] --out FORM.dfm [--binary]\n\n"
              "Puts components on a new design-state form of that client size and writes it as a\n"
              "text form file (--binary: binary). Each --class starts a component; --name, --bounds\n"
              "and --set apply to the last one. Without --bounds a component gets its class's\n"
              "default size in the first free spot. Without --name it is named after its class\n"
              "(TZAQButton: ZAQButton1, ZAQButton2, ...). --form-class gives the form the class the\n"
              "program derives for it (TMainForm, then named MainForm; TForm and Form1 without it).\n"},
    {"add", "usage: zaqdesigner add PKG.so... FORM.dfm --class CLASS [--name NAME] [--bounds L,T,W,H]\n"
            "                       [--set Prop=Value]... [--class ...]... [--form-class TCLASS]\n"
            "                       [--out OTHER.dfm]\n\n"
            "Puts components on the form of an existing form file, as place does, and writes\n"
            "the file back in the syntax it came in (text or binary), or to OTHER.dfm.\n"},
    {"edit", "usage: zaqdesigner edit PKG.so... FORM.dfm --name NAME [--bounds L,T,W,H]\n"
             "                        [--set Prop=Value]... [--name ...]... [--form-class TCLASS]\n"
             "                        [--out OTHER.dfm]\n\n"
             "Changes components of a form file (the form's own name: the form) and writes the\n"
             "file back in the syntax it came in. Nothing is written when any value fails.\n"
             "--form-class changes the class the form's root names.\n"},
    {"delete", "usage: zaqdesigner delete PKG.so... FORM.dfm NAME... [--out OTHER.dfm]\n\n"
               "Deletes the named components, with those they hold, and writes the file back.\n"},
    {"inspect", "usage: zaqdesigner inspect PKG.so... FORM.dfm [NAME]\n\n"
                "Without NAME: the form and its components with their bounds. With NAME: the\n"
                "component's published properties in their stored order with their values; those\n"
                "the form file does not hold (at their default) are marked so.\n"},
    {"render", "usage: zaqdesigner render PKG.so... FORM.dfm OUT.png [--scale=F]\n\n"
               "Paints the form in design state (a flat button shows its border) and writes its\n"
               "client area as a PNG, at F device pixels per pixel of the form (1 to 4, such as\n"
               "1.5 or 150%; 1 unless given). A JPEG picture whose data ended early or was corrupt\n"
               "is painted and named in a warning.\n"},
    {"try", "usage: zaqdesigner try PKG.so... FORM.dfm [--screen=wayland|x11|sdl|headless] [--events=FILE]\n"
            "                       [--snapshot=FILE.png] [--scale=F]\n\n"
            "Opens the form in run state in a real window, so that its buttons can be pointed at\n"
            "and clicked; closing the window ends the command. Without a display, or with\n"
            "--screen=headless, the form runs in memory: --events runs a script of input against\n"
            "it (move X Y, down left, up left, click X Y, key K, wait MS, snap FILE.png, quit) and\n"
            "--snapshot writes its client area once painted. --scale draws the window at that\n"
            "display scale (1 to 4: 1.5 or 150%) instead of the display's own. Event handlers the\n"
            "form file names are not bound.\n"},
    {"design", "usage: zaqdesigner design [PKG.so...] [FORM.dfm] [--capture=FILE.png] [--screen=...]\n"
               "                          [--scale=F] [--events=FILE]\n\n"
               "Opens the visual designer on the form file, or on a new form: the component palette\n"
               "of the packages and the class library, the form on a design surface with a grid,\n"
               "the object inspector and the form's findings. Components are placed by choosing\n"
               "one on the palette and clicking or dragging on the form, moved by dragging or\n"
               "Ctrl+arrows, sized by their handles or Shift+arrows; Delete, Ctrl+X, Ctrl+C and\n"
               "Ctrl+V cut, copy and paste them as form text through the desktop clipboard;\n"
               "Ctrl+Z and Ctrl+Shift+Z undo and redo; Ctrl+S saves as edit does; the toolbar\n"
               "aligns and sizes the selection, orders the Tab key's way and previews the form at\n"
               "scale 2 in the dark scheme; the findings list names unnamed buttons, captions below\n"
               "4.5:1 and controls no key reaches. F9 tries the form; F11 goes between the\n"
               "inspector and the form. The window is made of the ZAQ package's buttons: without\n"
               "it among the packages, libZAQ.so is looked for as the packages are. Headless (no\n"
               "display, or --screen=headless), --capture writes the window as a PNG and ends.\n"
               "'zaqdesigner' alone on a display opens it too.\n"},
    {"unit", "usage: zaqdesigner unit [PKG.so...] FORM.dfm [OUT-STEM]\n\n"
             "Writes the C++ unit of the form's class, OUT-STEM.h and OUT-STEM.cpp (OUT-STEM: the\n"
             "form file's path without its extension): a published field for each component,\n"
             "typed by its class, a handler with an empty body for each event the file binds,\n"
             "and the publishing table that lets the form file bind them by name. The program\n"
             "fills in the handlers and links the form file in as resource DFM (the class name\n"
             "in capitals). The packages are those whose classes the form holds. A unit that\n"
             "exists is never overwritten: the command lists what it lacks (fields and handlers\n"
             "added to the form since) and fails, or says it lacks nothing. Every name must be a\n"
             "plain identifier, and the form needs a class of its own (--form-class).\n"},
}};

}  // namespace

// Joins the command's own text with the shared parts. The parser also calls it just to learn
// whether a help topic exists, so an empty result has to keep meaning that there is none.
std::string TCommandHelp::Page(const std::string& command) {
    for (const TPage& page : Pages) {
        // Compares the characters, not the pointers, and minds case: "Palette" finds no page.
        if (command != page.Command) continue;
        // The page's last newline and this one make the blank line before the package notes.
        std::string text = std::string(page.Text) + "\n" + Packages;
        // These are the pages whose synopsis offers --set; on the others the notes on values would
        // be noise. A further command that takes values has to be named here.
        if (command == "place" || command == "add" || command == "edit") text += "\n" + std::string(Values);
        return text;
    }
    return {};
}

// Built from the same pages that Page shows, so a synopsis is written once and a new page turns up
// here without a change to this method.
std::string TCommandHelp::Summary() {
    std::string text =
        "usage: zaqdesigner COMMAND [ARGS]...\n\n"
        "A host for component packages: it loads them, lists their palette, and places, changes,\n"
        "inspects, paints and runs components on forms kept in form files.\n\ncommands:\n";
    // Each command's synopsis, its lines up to the blank one.
    const std::string usage = "usage: zaqdesigner ";
    for (const TPage& page : Pages) {
        const std::string synopsis = page.Text;
        // For palette the prefix is 19 characters and the blank line begins at 36, so 36 + 1 - 19
        // = 18 characters are taken: "palette PKG.so..." and its newline. A synopsis of several
        // lines keeps the indentation of its later lines. Without a blank line the sum wraps round
        // to a huge count and the whole page would be copied; a text shorter than the prefix makes
        // substr throw.
        text += "  " + synopsis.substr(usage.size(), synopsis.find("\n\n") + 1 - usage.size());
    }
    text += "\n";
    // Packages and Values each end in a newline, so the single ones added between them come out as
    // blank lines.
    text += Packages;
    text += "\n";
    text += Values;
    // The exit statuses are only described here; whoever changes what the program returns must
    // change this text too.
    text += "\n'zaqdesigner COMMAND --help' shows one command's help. Exit status: 0 done, 1 failed,\n"
            "2 the command line was wrong.\n";
    return text;
}

// The parser passes an empty command when none was given or the one given is unknown, because then
// there is no page to point to. The line has no newline at its end, so the caller ends it.
std::string TCommandHelp::Pointer(const std::string& command) {
    return command.empty() ? "Try 'zaqdesigner --help'." : "Try 'zaqdesigner " + command + " --help'.";
}

}  // namespace Designer
