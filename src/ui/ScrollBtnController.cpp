/*
 * Tweens the view's normalized horizontal position by one unit from wherever it stands when
 * pressed.
 */
#include "ui/ScrollBtnController.h"

#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Tween.h"

TV_REGISTER_BEHAVIOUR(ScrollBtnController);
TV_REGISTER_METHOD(ScrollBtnController, OnLeftScroll);
TV_REGISTER_METHOD(ScrollBtnController, OnRightScroll);

void ScrollBtnController::ScrollBy(float amount) {
  if (!scrollRect) {
    engine::Log::Warning("ScrollBtnController on \"" + gameObject()->Path() + "\" has no scroll view");
    return;
  }
  const float from = scrollRect->horizontalNormalizedPosition();
  // The tween outlives this call, so it holds its own handle and does nothing once the view is
  // gone.
  engine::Ref<engine::ScrollRect> view = scrollRect;
  engine::Tween::Value(scrollRect->gameObject(), from, from + amount, ScrollDuration, [view](float x) {
    if (view) view->SetHorizontalNormalizedPosition(x);
  }).SetEase(engine::Ease::OutQuint);
}
