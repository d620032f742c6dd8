#pragma once
// Every module of the link (frames and parser, number formats, transport data,
// receive buffer) back to its start values, each through its own reset. The
// communication window Form2 and its bindings are left alone.
void ResetLinkState();
