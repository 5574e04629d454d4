// An adjustment layer: draws its child, then brightens or darkens its own
// rectangle over whatever lies there (the game dims itself behind dialogs).
#pragma once

#include "framework/components/single_manager.h"

class QF_AdjustmentLayerI : public QF_SingleManagerI {
public:
    void draw() override;
    void setValue(std::int32_t key, std::int32_t value) override;
    void getValue(std::int32_t key, std::int32_t* out) const override;

private:
    std::int32_t mode_ = 0;  // 1 brighten, 2 darken
    std::int32_t amount_ = 0;
};

class QF_AdjustmentLayer : public QF_Manager {};
