#pragma once
// Level 11, the colouring page: ten line pictures coloured with a paint bucket (flood fill), a
// thin pencil and a glitter pencil in five colours each, an eraser and stickers. There is no
// task chain and no end: the first fill attempt, pencil stroke or sticker stores the
// completion, and the child leaves through the settings panel's home button.
#include <array>

#include "game/levels/colouring_cooking/SpriteFloodFill.hpp"
#include "game/levels/common/LevelScene.hpp"
#include "game/levels/common/PaintTexture.hpp"
#include "platform/Platform.hpp"

class DrawingColor_View12 : public levels::LevelScene {
public:
    // A scene holding one new colouring page, or nullptr when the page fails to build.
    static platform::Scene* createScene();

    DrawingColor_View12() = default;
    bool init() override;
    // A touch that begins under the busy lock is ignored in its moves and its end too (an
    // eraser drag would rub from the point of the touch before).
    bool onTouchBegan(platform::Touch* touch, platform::Event* event) override;
    void onTouchMoved(platform::Touch* touch, platform::Event* event) override;
    void onTouchEnded(platform::Touch* touch, platform::Event* event) override;

    void ViewStart();
    void Random_Vocal();
    // The canvas mask: the content picture everywhere but where the stencil picture is opaque.
    void MaskSprite(const char* stencilPicture, platform::Vec2 stencilAt, const char* content,
                    platform::Vec2 contentAt);

    // The tools the first three tabs choose.
    enum Tool : int { Bucket = 1, ThinPencil = 2, GlitterPencil = 3 };

    static constexpr int kTabCount = 6;
    static constexpr int kColourCount = 5;
    static constexpr int kPictureCount = 10;
    static constexpr int kStickerTagBase = 1000;  // sticker n has the tag 1000 + n

protected:
    void began(const levels::LevelTouch& t) override;
    void moved(const levels::LevelTouch& t) override;
    void ended(const levels::LevelTouch& t) override;

private:
    friend struct DrawingColor_View12Access;  // tests

    void buildPage();
    void buildPanels();
    void buildPictureList();

    // Touch-began steps, in order.
    void tapTab(int tab);
    void tapColour(int button);
    void placeSticker(int button);
    void pickSticker(platform::Vec2 q);
    void fillAt(platform::Vec2 q, platform::Color4B colour);
    // Touch-moved steps.
    void drawAt(platform::Vec2 q);
    void erase(platform::Vec2 q);
    void moveSticker(platform::Vec2 q);
    // Touch-ended steps.
    void releasePencil();
    void releaseSticker();
    void tapPictureList(platform::Touch* touch);
    void switchPicture(int u);

    void openPictureList();
    void closePictureList();
    void storeCompletionOnce();
    platform::Sprite* pencil() const { return m_pencils[std::size_t(m_currentTool - 1)]; }

    levels::PaintTexture m_paint;

    // State.
    int m_currentTool = Bucket;
    int m_colour = 1;
    float m_brushScale = 1.0f;
    bool m_fillArmed = false;
    bool m_eraserMode = false;
    bool m_stickerMode = false;
    int m_stickerCount = 0;
    int m_selectedSticker = 0;
    bool m_stickerHeld = false;
    bool m_completionStored = false;
    // A touch that began under the busy lock: its moves and its end are ignored too.
    bool m_touchIgnored = false;

    // The picture under the fills, decoded again at every switch.
    platform::Image m_decoded;

    platform::Sprite* m_background = nullptr;
    platform::Sprite* m_canvas = nullptr;
    platform::ClippingNode* m_mask = nullptr;
    platform::Sprite* m_plainPicture = nullptr;
    SpriteFloodFill* m_fill = nullptr;
    platform::Sprite* m_outline = nullptr;
    platform::Sprite* m_strip = nullptr;  // the button strip over the canvas's lower edge
    std::array<platform::Sprite*, kColourCount> m_buttons{};
    platform::Sprite* m_picturePanel = nullptr;
    platform::Sprite* m_bottomPanel = nullptr;
    std::array<platform::Sprite*, kTabCount> m_tabs{};
    std::array<platform::Sprite*, 3> m_pencils{};
    platform::ScrollView* m_list = nullptr;
    std::array<platform::Sprite*, kPictureCount> m_thumbs{};
};
