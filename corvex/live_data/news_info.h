#pragma once

#include "runtime/date_time_offset.h"

#include <string>
#include <utility>
#include <vector>

namespace Dunmarrow::Corvex::Data
{

/// One item of the title's news.
class NewsInfo
{
public:
    NewsInfo(std::string id, std::string title, std::string content, Runtime::DateTimeOffset publishTime)
        : _id(std::move(id)), _title(std::move(title)), _content(std::move(content)),
          _publishTime(publishTime)
    {
    }

    const std::string& Id() const { return _id; }
    const std::string& Title() const { return _title; }
    const std::string& Content() const { return _content; }
    /// When it was published, in the device's local offset.
    const Runtime::DateTimeOffset& PublishTime() const { return _publishTime; }

private:
    std::string _id;
    std::string _title;
    std::string _content;
    Runtime::DateTimeOffset _publishTime;
};

/// The title's news, in the order the backend gave it.
struct GetNewsResult
{
    std::vector<NewsInfo> News;
};

} // namespace Dunmarrow::Corvex::Data
