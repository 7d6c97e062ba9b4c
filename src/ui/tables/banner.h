#pragma once

namespace velx {

constexpr const char* ProductBanner = "Quellmark Velbrook Operating & Maintenance Tool  Ver1.03";
constexpr const char* MakerNotice = "Copyright (C) 1994 Quellmark CO.,LTD.";

}  // namespace velx
