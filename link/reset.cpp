/*
 * Resets the transport's data, then empties the receive buffer if one exists.
 */
#include "link/reset.h"

#include "link/transport.h"

void ResetLinkState() {
  ResetTransportState();
  ResetReceiveBuffer();
}
