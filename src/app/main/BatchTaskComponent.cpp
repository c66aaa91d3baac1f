/*
 * Adapts the task component to the batch run. Each Add appends a fresh input option slot and a
 * copy of the row's output options to the window data, then registers the task with pointers to
 * those slots. Clear empties the tasks and both slot lists together so they stay in step.
 */
#include "app/main/BatchTaskComponent.h"

#include "app/main/MainWindowData.h"
#include "media/engine/FFmpegTasks.h"

namespace tovrel {

void TBatchTaskComponent::Clear()
{
    tasks_.ClearTasks();
    data_.IO1.clear();
    data_.OO1.clear();
}

TBatchTask TBatchTaskComponent::Add(const std::string& input, const std::string& outputFile,
                                    const TOutputOptions& output, int& position, std::string& failure)
{
    // The slots are appended before AddTask, so they stay even when the task is refused.
    TInputOptions& inputOptions = data_.IO1.emplace_back();
    InitInputOptions(inputOptions);
    inputOptions.FileName = input;
    TOutputOptions& outputOptions = data_.OO1.emplace_back(output);
    const int task = tasks_.AddTask(input, &inputOptions);
    // On refusal, null is returned with the component's message, and `position` is left unchanged.
    if (task < 0) {
        failure = tasks_.LastErrMsg();
        return nullptr;
    }
    // A failed output file only records the message. The task is still returned and its position
    // set.
    if (!tasks_.SetOutputFile(task, outputFile, &outputOptions))
        failure = tasks_.LastErrMsg();
    position = task;
    return tasks_.Task(task);
}

} // namespace tovrel
