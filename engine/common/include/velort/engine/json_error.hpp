// The one error of the engines' JSON boundary: text that is not JSON, or a record or field that cannot be read.
// The message is Russian and names the place; `path()` is that place as a path into the input
// ("workers[3].name", "periods[2].norm"), empty for a fault of the input as a whole.
#pragma once

#include <stdexcept>
#include <string>

namespace velort::engine {

class JsonError : public std::runtime_error {
 public:
  JsonError(std::string path, const std::string& message) : std::runtime_error(message), path_(std::move(path)) {}
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace velort::engine
