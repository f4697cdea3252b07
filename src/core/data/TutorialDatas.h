#pragma once

/// The saved tutorial progress: which guided steps are done.
struct TutorialDatas {
    bool isFrastOpen = false;
    bool isDialog = false;
    bool isPoint1 = false;
    bool isPoint2 = false;
    bool isPoint3 = false;
    bool isPoint4 = false;
    bool isGoEvolution = false;
    bool isSoldier2 = false;
    bool isSkill = false;
};
