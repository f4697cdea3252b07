#include "progression/tasks/TaskSystem.h"

#include <algorithm>

#include "core/data/GameData.h"
#include "core/data/UserProfileManager.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/UITaskArg.h"
#include "platform/core/Random.h"
#include "platform/scene/Registry.h"

EG_COMPONENT(TaskSystem) {}

void TaskSystem::StartGame() {
    UserTaskData& record = *GameData::userTaskData;
    if (record.isNew) {
        record.isNew = false;
        NewDay();
    }
    if (record.task) {
        data = record.task;
    } else {
        RandomTask();
    }
    RefreshUI();
}

void TaskSystem::NewDay() {
    GameData::userTaskData->index = 0;
    RandomTask();
}

void TaskSystem::RandomTask() {
    UserTaskData& record = *GameData::userTaskData;
    auto task = std::make_shared<TaskData>();
    if (record.index == ChainLength) {
        task->taskType = EnumType::TaskType::WatchAD;
    } else {
        // The three battle kinds: every kind but the last, the ad task.
        const int kinds = static_cast<int>(EnumType::TaskType::WatchAD) + 1;
        task->taskType = static_cast<EnumType::TaskType>(eg::Random::gameplay().range(0, kinds - 1));
    }
    task->targetNum = TargetNum(task->taskType);
    record.task = task;
    record.num = 0;
    data = task;
}

void TaskSystem::AddTargetNum(EnumType::TaskType taskType, int num) {
    UserTaskData& record = *GameData::userTaskData;
    // The live record's task, not a copy kept here: the daily reset replaces the record.
    const TaskData* task = record.task.get();
    if (!task || task->taskType != taskType) return;
    record.num = std::min(record.num + num, task->targetNum);
    RefreshUI();
}

void TaskSystem::Select() {
    UserTaskData& record = *GameData::userTaskData;
    if (!record.task || record.num < record.task->targetNum) return;
    if (record.index >= ChainLength) return;
    record.index += 1;
    // The next task is drawn before the wallet saves, so the file never holds the gems together with
    // the claimed task still finished.
    RandomTask();
    if (auto* wallet = UserProfileManager::Instance()) wallet->AddGem(TaskGems, true);
    RefreshUI();
}

void TaskSystem::RefreshUI() {
    const UserTaskData& record = *GameData::userTaskData;
    if (!record.task) return;
    auto args = std::make_shared<UITaskArg>();
    args->index = record.index;
    args->description = Decription(record.task->taskType);
    args->targetNum = record.task->targetNum;
    args->finishNum = record.num;
    args->isFinshed = record.num >= record.task->targetNum;
    EventManagerCustom::TriggerEvent(EventName::EVENT_REFRESH_TASKSLIDE_UI, args);
}

std::string TaskSystem::Decription(EnumType::TaskType taskType) {
    switch (taskType) {
        case EnumType::TaskType::ProduceFood:
            return "task/SCSW";
        case EnumType::TaskType::GoSolier:
            return "task/SCSB";
        case EnumType::TaskType::KillEnemy:
            return "task/JBDJ";
        default:
            return "task/GKGG";
    }
}

int TaskSystem::TargetNum(EnumType::TaskType taskType) {
    switch (taskType) {
        case EnumType::TaskType::ProduceFood:
            return 120;
        case EnumType::TaskType::GoSolier:
            return 10;
        case EnumType::TaskType::KillEnemy:
            return 20;
        default:
            return 5;
    }
}
