#include "ui/popups/UIMsgAdGetCoin.h"

EG_COMPONENT(UIMsgAdGetCoin) { DescribeMsgWindow(type); }
