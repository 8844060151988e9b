/*
 * Sets up the state of one run from its style and serves the object lists and the fatal exit. The
 * lists are created empty here, one per section header without its first and last character, and
 * are looked up by that name.
 */
#include "core/run.h"

#include <ostream>
#include <stdexcept>

namespace core {

Run::Run(const Style& style_, Environment env_)
    : style(style_), settings(style_.settings()), env(std::move(env_)), style_state_(style_.make_state())
{
    for (const ListSection& section : settings.lists)
        ini.lists.push_back(ObjectList{section.header.substr(1, section.header.size() - 2), {}});
}

void Run::fail(std::string_view message) const
{
    err() << message;
    err().flush();
    throw RunFailure{20};
}

ObjectList& Run::list(std::string_view name)
{
    for (ObjectList& l : ini.lists)
        if (l.name == name)
            return l;
    throw std::logic_error("no object list " + std::string(name));
}

// The list must hold at least one id, as rnd picks an index below its size.
const std::string& Run::pick(std::string_view list_name)
{
    ObjectList& l = list(list_name);
    return l.ids[static_cast<std::size_t>(rnd(static_cast<int>(l.ids.size())))];
}

} // namespace core
