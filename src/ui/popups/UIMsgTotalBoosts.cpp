#include "ui/popups/UIMsgTotalBoosts.h"

EG_COMPONENT(UIMsgTotalBoosts) { DescribeMsgWindow(type); }
