#pragma once
#include <cstdint>

#include <QObject>
#include <QTimer>

#include "../graphics/Object.h"

namespace trelvix {

// A window timer: while Enabled and Interval > 0 it raises OnTimer every Interval
// milliseconds on the GUI thread. An interval of 0 never fires.
class TTimer : public QObject, public TObject {
public:
    explicit TTimer(QObject* owner = nullptr);

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    std::uint32_t Interval() const { return FInterval; }
    void SetInterval(std::uint32_t interval);

    TNotifyEvent OnTimer;

private:
    void Update();

    QTimer FTimer;
    bool FEnabled = true;
    std::uint32_t FInterval = 1000;
};

} // namespace trelvix
