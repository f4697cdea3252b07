#include "ui/popups/UIMsgDetails.h"

EG_COMPONENT(UIMsgDetails) { DescribeMsgWindow(type); }
