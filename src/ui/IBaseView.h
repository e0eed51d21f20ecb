// What every panel answers to: close, open in its own place, open under a parent.
#pragma once
#include "engine/Object.h"

class IBaseView {
 public:
  virtual ~IBaseView() = default;
  virtual void OnHide() = 0;
  virtual void OnShow() = 0;
  virtual void OnShow(engine::SceneNode parent) = 0;
};
