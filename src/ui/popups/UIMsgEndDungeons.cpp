#include "ui/popups/UIMsgEndDungeons.h"

EG_COMPONENT(UIMsgEndDungeons) { DescribeMsgWindow(type); }
