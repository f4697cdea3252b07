// The daily chain of five tasks (food, soldiers, kills, then ads) paid in gems; created at start-up.
#pragma once

#include <memory>
#include <string>

#include "core/data/TaskData.h"
#include "core/framework/EnumType.h"
#include "core/framework/Singleton.h"

/// Keeps the chain in the live `GameData::userTaskData`; progress and new tasks reach the file with
/// the next save.
class TaskSystem : public Singleton<TaskSystem> {
  public:
    /// Tasks a day's chain pays for.
    static constexpr int ChainLength = 5;
    /// Gems a claimed task pays.
    static constexpr int TaskGems = 40;

    /// The current task: the same object as the live record's, or null before `StartGame`.
    std::shared_ptr<TaskData> data;

    /// At the first home map after start-up: restarts the chain when the record is a new day's,
    /// resumes the saved task or draws one, and refreshes the task slide.
    void StartGame();
    /// Sends "RefreshTaskSlideUI" with the current task; nothing while there is none.
    void RefreshUI();
    /// Claims the finished current task: 40 gems and the next task. Nothing while it is unfinished
    /// or once the day's five tasks are claimed.
    void Select();
    /// Adds `num` progress when the current task is of `taskType`, stopping at its target.
    void AddTargetNum(EnumType::TaskType taskType, int num);
    /// Draws the next task: after five claims the ad task, otherwise one of the three battle kinds.
    void RandomTask();
    /// Starts a day's chain from its first task.
    void NewDay();
    /// Localization key of a task kind's text.
    static std::string Decription(EnumType::TaskType taskType);
    /// The count that completes a task of that kind.
    static int TargetNum(EnumType::TaskType taskType);
};
