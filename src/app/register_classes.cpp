#include "app/register_classes.h"

#include "engine/layout.h"
#include "front/crypto_screen.h"

void register_classes() {
    // Game classes are added here as their screens arrive, one line each:
    // eng::layout_factory().register_type<Grid>("Grid");
    eng::layout_factory().register_type<CryptoScreen>("CryptoScreen");
}
