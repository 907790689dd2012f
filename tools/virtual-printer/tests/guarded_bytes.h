#pragma once
// Bytes placed flush against an unreadable page, so a decoder that reads one
// byte past the end of a job crashes the test instead of passing by luck.
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string_view>

class GuardedBytes {
 public:
  explicit GuardedBytes(std::string_view bytes) : page_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) {
    span_ = ((bytes.size() + page_ - 1) / page_ + 1) * page_;
    void* memory = mmap(nullptr, span_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("mmap failed");
    base_ = static_cast<char*>(memory);
    mprotect(base_ + span_ - page_, page_, PROT_NONE);
    data_ = base_ + span_ - page_ - bytes.size();
    std::memcpy(data_, bytes.data(), bytes.size());
    size_ = bytes.size();
  }
  ~GuardedBytes() { munmap(base_, span_); }
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;

  std::string_view view() const { return {data_, size_}; }

 private:
  std::size_t page_;
  std::size_t span_ = 0;
  char* base_ = nullptr;
  char* data_ = nullptr;
  std::size_t size_ = 0;
};
