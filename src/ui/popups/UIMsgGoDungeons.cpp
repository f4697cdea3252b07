#include "ui/popups/UIMsgGoDungeons.h"

EG_COMPONENT(UIMsgGoDungeons) { DescribeMsgWindow(type); }
