/*
 * Builds a cleaning level and moves it from trash to tools to decoration, with m_task as the
 * single state that decides where a touch goes. init places the sprites and gives each step a
 * callback that enters the next one. The touch handlers then switch on m_task and pass the touch
 * to the trash, tool or decoration helper. The level begins when ViewStart, scheduled by init,
 * enters the trash step.
 */
#include "game/levels/template/TemplateClean_View.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/Sprites.hpp"
#include "game/levels/common/ToolCatalogue.hpp"

using levels::kReady;
using levels::kWaiting;
using platform::Vec2;

namespace {

// Tables first: places, pictures, counts.
constexpr Vec2 kTrashPlaces[] = {{150, 300}, {320, 420}, {480, 300}};
constexpr Vec2 kBinCopyPlaces[] = {{76, 115}, {69, 114}, {62, 125}};
constexpr Vec2 kDustbinHome{493, 113};
constexpr Vec2 kArrowHintPlace{493, 235};
constexpr Vec2 kDustPlaces[] = {{200, 700}, {420, 760}};
constexpr Vec2 kPuddlePlaces[] = {{160, 200}, {330, 260}, {500, 210}};
constexpr Vec2 kSlotPlaces[] = {{320, 900}, {150, 800}, {480, 800}, {200, 600}, {440, 600}};
constexpr levels::ToolSpec kTools[] = {levels::tools::kTowel, levels::tools::kFloorWiper};
constexpr Vec2 kToolHomes[] = {{500, 500}, {480, 480}};
constexpr int kToolZ = 5;

}  // namespace

platform::Scene* TemplateClean_View::createScene() {
    return levels::wrapLevelInScene<TemplateClean_View>();
}

bool TemplateClean_View::init() {
    if (!Layer::init()) return false;
    m_frame.begin(this);
    platform::Node* game = m_frame.gameLayer();
    m_frame.addBackground("V1_Background.png");
    levels::addRow(m_dust, game, "V4_TowelDust_%d.png", kDustPlaces, 1);
    levels::addRow(m_puddles, game, "V4_FloorWater.png", kPuddlePlaces);
    levels::addRow(m_slots, game, "V1_UseItms_%d_1.png", kSlotPlaces);
    // The slots stand at the waiting opacity until onDesignTaken below gives them a picture and
    // the ready opacity.
    for (platform::Sprite* slot : m_slots) slot->setOpacity(kWaiting);

    m_trash.addPieces(game, "V1_DustbinItm_%d.png", kTrashPlaces, /*z=*/0);
    m_trash.addDustbin(game, kDustbinHome, kBinCopyPlaces);
    // Returns early until countTo accepts the count of 3. enterTools is handed to leave as a
    // callback rather than called here, so m_task stays at Trash until leave runs it.
    m_trash.onBinned = [this](int) {
        if (!m_task.countTo(kTrashCount)) return;
        m_frame.randomVocal();
        m_trash.leave(nullptr, [this] { enterTools(); });
    };

    m_tools.build(m_frame, game, kTools, kToolHomes, kToolZ);
    // Target numbers are 1-based and follow the order of kTools: 1 is the towel with the dust, 2
    // the floor wiper with the puddles. Reordering kTools means renumbering these calls, the
    // particle's included.
    m_tools.setTargets(1, m_dust);
    m_tools.setTargets(2, m_puddles);
    m_tools.setParticle(
        1, levels::stoppedParticle(game, "DustParticle.plist", levels::kParked, kToolZ));
    m_tools.hooks.allDone = [this] { enterDecoration(); };

    m_deco.build(game, levels::DecorationLook{});
    m_deco.watchSlots(m_slots);
    // The category c is 1-based while m_slots is 0-based. Category 3 with design 2 puts
    // V1_UseItms_3_2.png on m_slots[2].
    m_deco.onDesignTaken = [this](int c, int n, float) {
        platform::Sprite* slot = m_slots[std::size_t(c - 1)];
        slot->setTexture(levels::pictureName("V1_UseItms_%d_%d.png", c, n));
        slot->setOpacity(kReady);
        m_frame.praiseAt(slot->getPosition());
    };
    m_deco.onAllDecorated = [this] {
        m_frame.completeLevel();
        m_frame.openSettingPanel();
    };

    m_frame.addHitSprite();
    m_frame.addRoundIndicators();
    m_frame.addArrowHint(kArrowHintPlace);
    m_frame.addPraiseParticle();
    m_frame.addFallingStars();
    levels::scheduleViewStart(this);
    m_frame.addBlackStrip();
    levels::bindLevelInput(this);
    return true;
}

void TemplateClean_View::ViewStart() {
    enterTrash();
}

void TemplateClean_View::enterTrash() {
    m_task.enter(Task::Trash);
    m_trash.comeIn(nullptr);
}

// Sets the task before starting the chain, so touches are already routed to the tools when the
// first one is offered.
void TemplateClean_View::enterTools() {
    m_task.enter(Task::Tools);
    m_tools.start();
}

void TemplateClean_View::enterDecoration() {
    m_task.enter(Task::Decoration);
    m_deco.openSidePanel(m_frame, levels::PanelOpening::Grow);
}

void TemplateClean_View::began(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            m_trash.pickUp(t.game, m_frame);
            break;
        case Task::Tools:
            m_tools.pickUp(t.game);
            break;
        case Task::Decoration:
            m_deco.began(t.game, m_frame);
            break;
        // Touches before ViewStart reach no step.
        case Task::Start:
            break;
    }
}

void TemplateClean_View::moved(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            m_trash.drag(t.game, m_frame);
            break;
        case Task::Tools:
            m_tools.drag(t.game);
            break;
        // Decoration reacts only to the start and end of a touch, so its moves end here together
        // with those of Start.
        default:
            break;
    }
}

void TemplateClean_View::ended(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            m_trash.release(m_frame);
            break;
        case Task::Tools:
            m_tools.release();
            break;
        case Task::Decoration:
            m_deco.ended(t.touch, m_beginPoint, m_currentPoint, m_frame);
            break;
        default:
            break;
    }
}
