/*
 * Forwards the store button's request to the device layer.
 */
#include "frame/widgets/uni_store_opener.h"

#include "platform/device/device.h"

void UniStoreOpener::OpenStore() { platform::device::OpenStorePage(); }
