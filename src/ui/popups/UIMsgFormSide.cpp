#include "ui/popups/UIMsgFormSide.h"

EG_COMPONENT(UIMsgFormSide) { DescribeMsgWindow(type); }
