#pragma once

namespace quorrel {

// What the help window shows while a button is held on the report screen:
// the keys of the main window, as the README lists them.
inline constexpr const char* kMainWindowKeys =
    "Enter        the page of the horse typed;\n"
    "             in an empty entry, the last horses\n"
    "Down, Up     the horse's races, older and newer\n"
    "Left, Right  the races beside it on the card,\n"
    "             or on a horse's page the last horses\n"
    "F1, F2       choose a printer, print the page\n"
    "F5           the race days\n"
    "F9, F10      web links, PDF books\n"
    "F11, F12     a trainer's, a jockey's horses\n"
    "0 to 3       the view of the figures: click it\n"
    "Ctrl+Plus,   larger or smaller windows;\n"
    "Ctrl+Minus   Ctrl+0 the designed size\n"
    "Escape       keep the last horses and end";

}  // namespace quorrel
