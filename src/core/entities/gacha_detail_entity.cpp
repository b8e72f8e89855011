/*
 * Builds a drawn entry whose Id names the item instead of the gacha.
 */
#include "core/entities/gacha_detail_entity.h"

GachaDetailEntity::GachaDetailEntity(DrawCopyTag, const GachaDetailEntity& row) {
  Id = row.ItemId;
  Type = row.Type;
  Name = row.Name;
  SellPrice = row.SellPrice;
  Lot = row.Lot;
  ItemId = row.ItemId;
}
