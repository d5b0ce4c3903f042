#pragma once
// Shares one drag between a horizontal pager and the vertical scroll view nested in it:
// the first movement decides which way the gesture goes, and the whole gesture then goes
// to the views of that direction.
#include "engine/ui/PointerEvents.h"

namespace engine {
class ScrollRect;
}

class PropogateDrag : public engine::Component {
public:
    engine::ScrollRect* horizontalScrollView = nullptr;
    // The paging scroller that snaps the horizontal pages; anything that takes drags.
    engine::PointerEventReceiver* scrollSnapRect = nullptr;
    engine::ScrollRect* verticalScrollView = nullptr;
    bool isDragHorizontal = false;

    void SetVerticalScroll(engine::ScrollRect* horizontalScroll);

protected:
    void Start() override;

private:
    void BeginDrag(engine::PointerEventData& e);
    void Drag(engine::PointerEventData& e);
    void EndDrag(engine::PointerEventData& e);
    void InitializePotentialDrag(engine::PointerEventData& e);
    void Scroll(engine::PointerEventData& e);
    void ToDirection(engine::PointerEventType type, engine::PointerEventData& e);
    engine::PointerEventReceiver* CurrentScrollView() const;
};
