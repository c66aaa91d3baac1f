#pragma once
// Which command groups the main window enables in each state of its workflow.
// Moving rows belongs to none: a row keeps its own task, so its progress
// follows it wherever it moves, and moves stay offered in every state.
namespace tovrel {

enum class TWorkflowState { IdleEmpty, IdleWithRows, Converting, Paused, AfterBatch };

// A batch runs (converting or paused).
constexpr bool Busy(TWorkflowState state)
{
    return state == TWorkflowState::Converting || state == TWorkflowState::Paused;
}

struct TCommandStates {
    bool Add = false; // the add commands
    bool RemoveRename = false;
    bool Clear = false;
    bool Settings = false; // the six parameter boxes, category and format, "浏览"
    bool Start = false;
    bool Stop = false;
    bool Pause = false;
    bool Resume = false;

    bool operator==(const TCommandStates&) const = default;
};

TCommandStates CommandStatesFor(TWorkflowState state);

} // namespace tovrel
