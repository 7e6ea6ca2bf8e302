/*
 * Fits a design resolution into the window's frame by computing pixels per design unit for each
 * axis under the chosen policy. The visible area, its origin and the pixel conversion all derive
 * from those scales, so they are recomputed whenever either size changes.
 */
#include "platform/director/GLView.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"

namespace platform {

namespace {

// The host's window size in pixels, taken by every new view.
Size& defaultFrameSize() {
    static Size size{640, 1136};
    return size;
}

}  // namespace

GLView* GLView::create(const std::string& name) {
    GLView* view = new GLView();
    view->m_name = name;
    view->m_frameSize = defaultFrameSize();
    // The creator's reference goes to the pool, so a caller must retain the view to keep it past
    // the next drain.
    view->autorelease();
    return view;
}

void GLView::setDefaultFrameSize(const Size& pixels) {
    defaultFrameSize() = pixels;
}

void GLView::setFrameSize(float width, float height) {
    m_frameSize = Size(width, height);
    if (m_designSize.width > 0 && m_designSize.height > 0) {
        setDesignResolutionSize(m_designSize.width, m_designSize.height, m_policy);
    }
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(width > 0) || !(height > 0)) {
        log("GLView: design resolution %gx%g ignored", double(width), double(height));
        return;
    }
    m_designSize = Size(width, height);
    m_policy = policy;
    if (!(m_frameSize.width > 0) || !(m_frameSize.height > 0)) {
        // A scale of 1 keeps later divisions valid while the frame has no area.
        m_scaleX = m_scaleY = 1;
        return;
    }
    // For a 640x960 frame and a 640x1136 design the scales are 1 and about 0.845. ShowAll takes
    // the smaller and fits the whole design; NoBorder takes the larger and crops its height.
    m_scaleX = m_frameSize.width / width;
    m_scaleY = m_frameSize.height / height;
    switch (policy) {
        case ResolutionPolicy::FixedWidth:
            m_scaleY = m_scaleX;
            break;
        case ResolutionPolicy::FixedHeight:
            m_scaleX = m_scaleY;
            break;
        case ResolutionPolicy::ShowAll:
            m_scaleX = m_scaleY = std::min(m_scaleX, m_scaleY);
            break;
        case ResolutionPolicy::NoBorder:
            m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY);
            break;
        case ResolutionPolicy::ExactFit:
            break;
    }
}

Size GLView::getVisibleSize() const {
    switch (m_policy) {
        case ResolutionPolicy::FixedWidth:
        case ResolutionPolicy::FixedHeight:
        case ResolutionPolicy::NoBorder:
            // The window shows exactly its own frame, in design units.
            if (m_frameSize.width > 0 && m_frameSize.height > 0) {
                return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
            }
            return m_designSize;
        case ResolutionPolicy::ShowAll:
        case ResolutionPolicy::ExactFit:
            break;
    }
    return m_designSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (m_policy == ResolutionPolicy::NoBorder) {
        const Size visible = getVisibleSize();
        // The crop is centred: a design height of 1136 with 960 visible gives an origin y of 88.
        return Vec2((m_designSize.width - visible.width) / 2,
                    (m_designSize.height - visible.height) / 2);
    }
    return Vec2();
}

Vec2 GLView::pixelsToDesignUI(const Vec2& pixels) const {
    Vec2 offset;
    if (m_policy == ResolutionPolicy::ShowAll) {
        // Letterbox bars around the design frame.
        offset = Vec2((m_frameSize.width - m_designSize.width * m_scaleX) / 2,
                      (m_frameSize.height - m_designSize.height * m_scaleY) / 2);
    }
    // Points on the bars fall outside the design frame, with negative coordinates on the left or
    // top.
    return Vec2((pixels.x - offset.x) / m_scaleX, (pixels.y - offset.y) / m_scaleY);
}

}  // namespace platform
