#pragma once
// A level's current task and its progress counter, changed in one place only: entering a task
// always starts its count again at 0, so no exit callback or hand-over can forget the reset.
//
//   enum class Task : std::uint8_t { Start, Trash, Tools };
//   levels::TaskChain<Task> m_task{Task::Start};
//   void enterTrash() { m_task.enter(Task::Trash); ... }
//   switch (m_task) { case Task::Trash: ... }           // reads as the current task
//   if (m_task.countTo(kTrashCount)) ... the last piece  // one more done; the last one now?
namespace levels {

template <class Task>
class TaskChain {
public:
    constexpr explicit TaskChain(Task first) : m_task(first) {}

    // The one way to change the task: the progress counter starts again at 0.
    void enter(Task task) {
        m_task = task;
        m_progress = 0;
    }

    Task current() const { return m_task; }
    operator Task() const { return m_task; }  // so a handler can switch on the chain

    int progress() const { return m_progress; }
    // One more spot of the current task is done; the new count.
    int count() { return ++m_progress; }
    // One more spot is done; true when this one brings the count to `total`.
    bool countTo(int total) { return ++m_progress == total; }

private:
    Task m_task;
    int m_progress = 0;
};

}  // namespace levels
