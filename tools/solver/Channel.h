#pragma once
// A pipe pair between the solver's driver and one of its processes, carrying
// plain values.

#include <cstddef>
#include <vector>

/// Both ends used by one side of a conversation.
class Channel {
  public:
    /// Reads from `in`, writes to `out` (file descriptors, owned).
    Channel(int in, int out) : _in(in), _out(out) {}
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    /// Sends a value of a trivially copyable type.
    template <typename T>
    bool send(const T& value) {
        return sendBytes(&value, sizeof value);
    }
    /// Receives a value sent with send.
    template <typename T>
    bool receive(T& value) {
        return receiveBytes(&value, sizeof value);
    }
    /// Sends a count and the values.
    template <typename T>
    bool sendAll(const std::vector<T>& values) {
        const size_t n = values.size();
        return send(n) && (n == 0 || sendBytes(values.data(), n * sizeof(T)));
    }
    /// Receives values sent with sendAll.
    template <typename T>
    bool receiveAll(std::vector<T>& values) {
        size_t n = 0;
        if (!receive(n))
            return false;
        values.resize(n);
        return n == 0 || receiveBytes(values.data(), n * sizeof(T));
    }

  private:
    bool sendBytes(const void* data, size_t size);
    bool receiveBytes(void* data, size_t size);

    int _in;
    int _out;
};
