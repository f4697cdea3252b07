#include "ui/popups/UIMsgGeneBank.h"

EG_COMPONENT(UIMsgGeneBank) { DescribeMsgWindow(type); }
