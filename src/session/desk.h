#pragma once

#include "session/desktop_shortcuts.h"
#include "session/dialogs.h"
#include "session/document_opener.h"
#include "session/printing.h"
#include "session/window_host.h"

namespace quorrel {

// Everything the main window's behaviour needs from outside itself, in its
// roles: the windows, the dialogs, the printers, the opener of documents
// and the desktop entries. The GUI implements it with real windows; tests
// implement it with scripted answers. The list windows take only the
// dialogs, at their making.
//
// What the session does later (the posted Enter, the Shift press, the
// delayed close) it keeps itself and runs in MainSession::RunPending, never
// while one of its handlers runs (a modal window shown from one included);
// the desk only calls RunPending from its event loop when asked to.
class Desk : public WindowHost,
             public Dialogs,
             public Printing,
             public DocumentOpener,
             public DesktopShortcuts {};

}  // namespace quorrel
