// Root of every object that travels through the platform's untyped slots:
// event sources and extras, hook contexts that need a type test. A failed
// type test is a dynamic_pointer_cast that yields null.
#pragma once

#include <memory>

namespace vexel {

class Object {
 public:
  virtual ~Object() = default;
};

using ObjectPtr = std::shared_ptr<Object>;

}  // namespace vexel
