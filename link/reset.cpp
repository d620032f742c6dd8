#include "link/reset.h"

#include "link/frames.h"
#include "link/numformats.h"
#include "link/ringbuffer.h"
#include "link/transport.h"

void ResetLinkState() {
  ResetFrameState();
  ResetNumberFormatState();
  ResetTransportState();
  ResetReceiveBuffer();
}
