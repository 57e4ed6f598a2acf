#pragma once

#include <stdexcept>
#include <string>

// The root of the errors the layer raises; the application's handler shows them.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

class EReadError : public Exception {
    using Exception::Exception;
};

class EInvalidGraphic : public Exception {
    using Exception::Exception;
};

class EInvalidOperation : public Exception {
    using Exception::Exception;
};

class EOutOfResources : public Exception {
    using Exception::Exception;
};
