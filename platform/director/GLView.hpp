#pragma once
// The window as the game sees it: its frame size in pixels, the design resolution and the
// policy that maps one onto the other, and the visible part of the design plane.
#include <string>

#include "platform/core/Geometry.hpp"
#include "platform/core/Ref.hpp"

namespace platform {

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

class GLView : public Ref {
public:
    // The frame size is the host's window size (see setDefaultFrameSize).
    static GLView* create(const std::string& name);
    static void setDefaultFrameSize(const Size& pixels);
    const std::string& getViewName() const { return m_name; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    Size getVisibleSize() const;  // design units
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Window pixels (origin top-left) to design units of the visible frame, origin top-left.
    Vec2 pixelsToDesignUI(const Vec2& pixels) const;

private:
    std::string m_name;
    Size m_frameSize;
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::ShowAll;
    float m_scaleX = 1, m_scaleY = 1;
};

}  // namespace platform
