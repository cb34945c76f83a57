#pragma once
#include "core/base/Geometry.h"
#include "core/base/Ref.h"

namespace mv {

/// One touch (or the left mouse button) with its location in design units.
class Touch : public Ref {
  public:
    Touch(int id, const Vec2& location) : _id(id), _location(location), _start(location) {}
    /// Identifier of the finger; the mouse is 0.
    int getId() const { return _id; }
    /// Current location in design units (world space, origin lower left).
    const Vec2& getLocation() const { return _location; }
    /// Location where the touch began.
    const Vec2& getStartLocation() const { return _start; }
    void setLocation(const Vec2& location) { _location = location; }

  private:
    int _id;
    Vec2 _location;
    Vec2 _start;
};

}  // namespace mv
