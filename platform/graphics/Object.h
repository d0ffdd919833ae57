#pragma once
#include <functional>

#include "Export.h"

namespace trelvix {

// Root of the object tree: anything that can be the sender of a notification.
class TRELVIX_EXPORT TObject {
public:
    virtual ~TObject() = default;
};

// An event handler that receives the object that raised it.
using TNotifyEvent = std::function<void(TObject* Sender)>;

} // namespace trelvix
