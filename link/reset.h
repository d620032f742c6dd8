#pragma once
// The link's process-wide state (the transport's data, its request and reply
// parser, the receive buffer) back to its start values. The frames, the
// number formats and the payload builder are plain functions and hold none. The
// communication window Form2 and its bindings are left alone.
void ResetLinkState();
