#include "ui/popups/UIMsgGetCard.h"

EG_COMPONENT(UIMsgGetCard) { DescribeMsgWindow(type); }
