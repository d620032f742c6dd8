#pragma once
// The payload of a write: the data bytes that follow command, address and
// count in the request, byte 1 first. A write carries leading bytes (codes)
// and then reals as DeviceFloat, four bytes each, back to back.

#include <cstdint>
#include <initializer_list>
#include <span>

#include "link/frames.h"
#include "platform/indexed_array.h"

using Payload = Array1<std::uint8_t, kPayloadCapacity>;

// Copies bytes into payload[pos..]; bytes that would not fit (or a pos of 0)
// write nothing and give false.
bool PutPayloadBytes(Payload& payload, int pos, std::span<const std::uint8_t> bytes);

// The DeviceFloat of x into payload[pos..pos+3]. A position whose four bytes
// would not fit (0, or above 25) writes nothing and gives false.
bool PutDeviceFloat(Payload& payload, int pos, float x);

// The bytes from payload[1] on, then the reals behind them; false, with
// nothing written, when they do not fit.
bool PutBytesThenReals(Payload& payload, std::span<const std::uint8_t> bytes, std::span<const float> reals);
