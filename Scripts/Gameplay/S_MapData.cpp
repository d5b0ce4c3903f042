/*
 * Hands a map's data to the controller, replacing its current lists; an empty list here empties
 * the controller's.
 */
#include "Scripts/Gameplay/S_MapData.h"

#include "Scripts/Enemy/S_MapController.h"

void S_MapData::SetData(S_MapController& controller) const {
    controller.listPointMangers = listPointMangers;
    controller.listTransformOrders = listTransformOrders;
    controller.ListCheckPoints = ListCheckPoints;
    controller.posGoal = posGoal;
    controller.EnemyWins = EnemyWins;
}
