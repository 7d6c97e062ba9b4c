#pragma once
// The product banner of the start-up output and the Main Menu box.

namespace velx {

inline constexpr char MakerNotice[] = "(C) Quellmark Communication Systems  All rights reserved";

}  // namespace velx
