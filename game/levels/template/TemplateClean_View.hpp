#pragma once
// The smallest level written on the kit, to copy when a new level starts: trash into the
// dustbin, two tools from the catalogue, then the decoration step, which completes it. It is
// built and played by tests/game/levels/common/TemplateLevelTest.cpp but is in no level row.
#include <array>
#include <cstdint>

#include "game/levels/common/DecorationPanel.hpp"
#include "game/levels/common/LevelScene.hpp"
#include "game/levels/common/TaskChain.hpp"
#include "game/levels/common/ToolChain.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "platform/Platform.hpp"

class TemplateClean_View : public levels::LevelScene {
public:
    static platform::Scene* createScene();
    bool init() override;
    void ViewStart();

    // The stages of the level, in the order they are played.
    enum class Task : std::uint8_t { Start, Trash, Tools, Decoration };
    Task currentTask() const { return m_task; }

    static constexpr int kTrashCount = 3;
    static constexpr int kSlotCount = 5;

private:
    friend struct TemplateClean_ViewAccess;  // tests

    void began(const levels::LevelTouch& t) override;
    void moved(const levels::LevelTouch& t) override;
    void ended(const levels::LevelTouch& t) override;

    // One entry function per task; nothing else changes the task.
    void enterTrash();
    void enterTools();
    void enterDecoration();

    levels::TaskChain<Task> m_task{Task::Start};
    levels::TrashTask m_trash;
    levels::ToolChain m_tools;
    levels::DecorationPanel m_deco;
    std::array<platform::Sprite*, 2> m_dust{};
    std::array<platform::Sprite*, 3> m_puddles{};
    std::array<platform::Sprite*, kSlotCount> m_slots{};
};
