#include "ui/popups/UIMsgEndwar.h"

EG_COMPONENT(UIMsgEndwar) { DescribeMsgWindow(type); }
