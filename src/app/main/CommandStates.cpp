/*
 * Maps each workflow state to the commands enabled in it. The designated initialisers leave every
 * flag not named false.
 */
#include "app/main/CommandStates.h"

namespace tovrel {

TCommandStates CommandStatesFor(TWorkflowState state)
{
    switch (state) {
    case TWorkflowState::IdleEmpty: return {.Add = true, .Settings = true};
    case TWorkflowState::IdleWithRows:
        return {.Add = true, .RemoveRename = true, .Clear = true, .Settings = true, .Start = true};
    // During a conversion only Stop and Pause are enabled. Adding, clearing, settings and starting
    // are locked until it ends.
    case TWorkflowState::Converting: return {.Stop = true, .Pause = true};
    case TWorkflowState::Paused: return {.Stop = true, .Resume = true};
    case TWorkflowState::AfterBatch: return {.Add = true, .Clear = true, .Settings = true, .Start = true};
    }
    // A state value outside the listed cases enables no command.
    return {};
}

} // namespace tovrel
