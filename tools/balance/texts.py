"""English and Russian texts of every label key. Formats carry exactly the placeholders that the
views pass (FORMAT_ARGS); every other text has none."""
import economy as E
import sections as S

# key -> number of arguments the views format it with
FORMAT_ARGS = {
    "PerSecondFormat": 1, "PerMinuteFormat": 1, "LvlFormat": 1,
    "Quest_Currency_Own": 1, "Quest_Currency_Earn": 1, "Quest_Currency_Spend": 1,
    "Quest_Resource_Spend": 1, "Quest_Resource_Raw_Own": 1, "Quest_Resource_Raw_Earn": 1,
    "Quest_Resource_Material_Own": 1, "Quest_Resource_Material_Earn": 1,
    "Quest_Resource_Product_Own": 1, "Quest_Resource_Product_Earn": 1,
    "Quest_UnlockMiningPoint": 1, "Quest_UnlockUpgrade": 1,
    **{f"Quest_UseBooster_{b}": 1 for b in S.BOOSTERS},
    "DialogManagers_Found": 2, "Label_ManagerBusy": 1,
    "TimeSkip_Hour_Format": 1, "TimeSkip_Hours_Format": 1, "Hour_Format": 1, "Hours_Format": 1,
    "DialogTimeSkip_Descrption": 1,
    "Upgrade_LockedReason_Rank": 1, "Upgrade_LockedReason_Upgrade": 1,
    "TimeAway_Bad": 1, "TimeAway_Good": 1, "MaximumOfflineTime": 1,
    "Shop_Minute": 1, "DoubleProduction_NextRewardIn": 1, "CleaningPoint_CleaningTime": 1,
    "WarningMessage_ReachRank": 1,
    "Timer_Seconds": 1, "Timer_Minutes": 1, "Timer_MinutesSeconds": 2, "Timer_HoursMinutes": 2,
    "Timer_DaysHours": 2,
}

RAW = [("Stone", "Камень"), ("Coal", "Уголь"), ("Copper Ore", "Медная руда"), ("Iron Ore", "Железная руда"),
       ("Quartz", "Кварц"), ("Bauxite", "Боксит"), ("Tin Ore", "Оловянная руда"), ("Silver Ore", "Серебряная руда"),
       ("Sulfur", "Сера"), ("Lithium", "Литий"), ("Nickel Ore", "Никелевая руда"), ("Cobalt", "Кобальт"),
       ("Titanium Ore", "Титановая руда"), ("Gold Ore", "Золотая руда"), ("Platinum", "Платина"),
       ("Uranium", "Уран"), ("Iridium", "Иридий"), ("Star Crystal", "Звёздный кристалл"),
       ("Tritium Ice", "Тритиевый лёд"), ("Dark Matter", "Тёмная материя")]
MATERIALS = [("Stone Blocks", "Каменные блоки"), ("Coke", "Кокс"), ("Copper Wire", "Медная проволока"),
             ("Steel Plates", "Стальные листы"), ("Glass", "Стекло"), ("Aluminium", "Алюминий"),
             ("Bronze", "Бронза"), ("Silver Bars", "Серебряные слитки"), ("Acid", "Кислота"),
             ("Battery Cells", "Батарейные ячейки"), ("Nickel Alloy", "Никелевый сплав"),
             ("Magnets", "Магниты"), ("Titanium Frame", "Титановый каркас"), ("Gold Leaf", "Сусальное золото"),
             ("Catalyst", "Катализатор"), ("Fuel Rods", "Топливные стержни"), ("Iridium Coil", "Иридиевая катушка"),
             ("Focus Lens", "Фокусирующая линза"), ("Fusion Fuel", "Термоядерное топливо"),
             ("Void Shard", "Осколок пустоты"), ("Singularity Core", "Ядро сингулярности")]
PRODUCTS = [("Bricks", "Кирпичи"), ("Tools", "Инструменты"), ("Cables", "Кабели"), ("Pipes", "Трубы"),
            ("Windows", "Окна"), ("Cans", "Банки"), ("Bells", "Колокола"), ("Jewellery", "Украшения"),
            ("Fertiliser", "Удобрения"), ("Power Banks", "Аккумуляторы"), ("Turbines", "Турбины"),
            ("Motors", "Моторы"), ("Drill Heads", "Буровые головки"), ("Circuit Boards", "Платы"),
            ("Engines", "Двигатели"), ("Robots", "Роботы"), ("Solar Panels", "Солнечные панели"),
            ("Drones", "Дроны"), ("Servers", "Серверы"), ("Rovers", "Вездеходы"), ("Satellites", "Спутники"),
            ("Reactors", "Реакторы"), ("Exosuits", "Экзоскелеты"), ("Lasers", "Лазеры"),
            ("Shuttles", "Шаттлы"), ("Quantum Chips", "Квантовые чипы"), ("Antennas", "Антенны"),
            ("Med Pods", "Медкапсулы"), ("Terraformers", "Терраформеры"), ("Star Maps", "Звёздные карты"),
            ("Warp Coils", "Варп-катушки"), ("Ion Thrusters", "Ионные двигатели"), ("Habitats", "Жилые модули"),
            ("Cryo Vaults", "Криохранилища"), ("Star Gates", "Звёздные врата"), ("Arcologies", "Аркологии")]
MANAGERS = [("Max Dorn", "Макс Дорн"), ("Lina Kovac", "Лина Ковач"), ("Otto Brandt", "Отто Брандт"),
            ("Mira Sol", "Мира Соль"), ("Ivo Petrov", "Иво Петров"), ("Nadia Rook", "Надя Рук"),
            ("Pavel Stone", "Павел Стоун"), ("Vera Lux", "Вера Люкс"), ("Arno Gale", "Арно Гейл"),
            ("Zoe Rift", "Зоя Рифт"), ("Kai Mercer", "Кай Мерсер"), ("Ada Flint", "Ада Флинт"),
            ("Orion Vance", "Орион Вэнс"), ("Selene Hart", "Селена Харт"), ("Dr. Volt", "Доктор Вольт")]


def pct(n):
    return f"{n:g}%"


def upgrade_texts():
    en, ru = {}, {}
    for uid, _, _, _, _, b in S.upgrade_list():
        kind = b["$type"].split(".")[-1].split(",")[0]
        unit = b.get("CraftUnitId")
        unit_en = {"CraftUnitMaterials": "the refinery", "CraftUnitProducts": "the factory"}.get(unit)
        unit_ru = {"CraftUnitMaterials": "завода материалов", "CraftUnitProducts": "фабрики"}.get(unit)
        stat_en = ["production speed", "ship speed", "ship capacity"]
        stat_ru = ["скорость добычи", "скорость кораблей", "вместимость кораблей"]
        type_en = ["raw resources", "materials", "products"]
        type_ru = ["сырья", "материалов", "продуктов"]
        if kind == "UnlockMiningPointsUpgradeBonusDef":
            ids = b["MiningPointsToUnlock"]
            first, last = int(ids[0][-2:]), int(ids[-1][-2:])
            n = uid[-2:]
            en[uid] = (f"New Stations {n}", f"Allows building stations {first} to {last}.")
            ru[uid] = (f"Новые станции {n}", f"Открывает постройку станций с {first} по {last}.")
        elif kind == "MiningPointStatIncreaseUpgradeBonusDef":
            s = b["Stat"]
            lvl = "II" if uid.endswith("02") else "I"
            en[uid] = (f"{stat_en[s].capitalize()} {lvl}", f"+{pct(b['IncreasePercentage'])} {stat_en[s]} "
                       "of every station.")
            ru[uid] = (f"{stat_ru[s].capitalize()} {lvl}", f"+{pct(b['IncreasePercentage'])} к параметру "
                       f"«{stat_ru[s]}» всех станций.")
        elif kind == "ResourcesSellPriceIncreaseUpgradeBonusDef":
            t = b["ResourceType"]
            en[uid] = (f"Better Prices: {type_en[t].capitalize()}", f"Sell {type_en[t]} for "
                       f"{pct(b['IncreasePercentage'])} more.")
            ru[uid] = (f"Выгодная цена: {type_ru[t]}", f"Продажа {type_ru[t]} на {pct(b['IncreasePercentage'])} "
                       "дороже.")
        elif kind == "CraftUnitIncreaseSpeedUpgradeBonusDef":
            lvl = "II" if uid.endswith("02") else "I"
            en[uid] = (f"Fast Crafting {lvl}", f"{unit_en.capitalize()} works {pct(b['IncreasePercentage'])} faster.")
            ru[uid] = (f"Быстрое производство {lvl}", f"Скорость {unit_ru} +{pct(b['IncreasePercentage'])}.")
        elif kind == "CraftUnitResourcesDiscountUpgradeBonusDef":
            en[uid] = ("Lean Recipes", f"Recipes of {unit_en} need {pct(b['DiscountPercentage'])} fewer ingredients.")
            ru[uid] = ("Экономные рецепты", f"Рецептам {unit_ru} нужно на {pct(b['DiscountPercentage'])} меньше "
                       "ингредиентов.")
        elif kind == "CraftUnitDoubleProductionChanceUpgradeBonusDef":
            en[uid] = ("Double Output", f"{pct(b['ChancePercentage'])} chance that {unit_en} makes two items at once.")
            ru[uid] = ("Двойной выход", f"Шанс {pct(b['ChancePercentage'])}, что у {unit_ru} выйдет два предмета "
                       "сразу.")
        elif kind == "UnlockCraftUnitUpgradeBonusDef":
            if unit == "CraftUnitMaterials":
                en[uid] = ("Refinery", "Builds the refinery: turn raw resources into materials.")
                ru[uid] = ("Завод материалов", "Строит завод: сырьё превращается в материалы.")
            else:
                en[uid] = ("Factory", "Builds the factory: turn materials into products.")
                ru[uid] = ("Фабрика", "Строит фабрику: материалы превращаются в продукты.")
        elif kind == "UnlockPassiveIncomeUpgradeBonusDef":
            en[uid] = ("Gold Mine", "Builds the gold mine: it earns coins even while you are away.")
            ru[uid] = ("Золотой рудник", "Строит золотой рудник: он приносит монеты, даже когда вас нет.")
        elif kind == "UnlockCleaningFactoryUpgradeBonusDef":
            en[uid] = ("Cleaning Station", "Builds the cleaning station and its first cleaning bot.")
            ru[uid] = ("Станция очистки", "Строит станцию очистки и первого робота-уборщика.")
        elif kind == "UnlockCleaningBotUpgradeBonusDef":
            en[uid] = ("Extra Cleaning Bot", f"+{b['BotsCount']} cleaning bot.")
            ru[uid] = ("Ещё один робот", f"+{b['BotsCount']} робот-уборщик.")
        elif kind == "UpgradeCleaningSpeed":
            en[uid] = ("Fast Cleaning", f"Cleaning bots work {b['SpeedMultiplier']:g} times faster.")
            ru[uid] = ("Быстрая уборка", f"Роботы-уборщики работают в {b['SpeedMultiplier']:g} раза быстрее.")
        else:
            raise ValueError(kind)
    return en, ru


def booster_texts():
    d = S.boosters()["Boosters"]
    en, ru = {}, {}
    for bid, b in d.items():
        bonus = b["Bonus"]
        kind = bonus["$type"].split(".")[-1].split(",")[0]
        if kind == "AllMiningPointsStatsBoosterBonusDef":
            m = int(bonus["DurationSeconds"] // 60)
            en[bid] = ("Mining Rush", f"All stations work faster for {m} minutes.")
            ru[bid] = ("Горная лихорадка", f"Все станции работают быстрее {m} минут.")
        elif kind == "MiningPointStatsBoosterBonusDef":
            m = int(bonus["DurationSeconds"] // 60)
            en[bid] = ("Station Boost", f"One station of your choice works x{bonus['BoostMultiplier']} "
                       f"for {m} minutes.")
            ru[bid] = ("Ускорение станции", f"Выбранная станция работает x{bonus['BoostMultiplier']} {m} минут.")
        elif kind == "CraftSpeedBoosterBonusDef":
            m = int(bonus["DurationSeconds"] // 60)
            en[bid] = ("Craft Rush", f"Crafting is x{bonus['BoostMultiplier']} faster for {m} minutes.")
            ru[bid] = ("Ускорение производства", f"Производство x{bonus['BoostMultiplier']} быстрее {m} минут.")
        elif kind == "TimeSkipBoosterBonusDef":
            h = int(bonus["TimeMinutes"] // 60)
            en[bid] = (f"Time Skip {h} h", f"Get {h} h of production at once.")
            ru[bid] = (f"Скачок времени {h} ч", f"Сразу получите {h} ч производства.")
        elif kind == "SoftBoosterBonusDef":
            en[bid] = ("Investor Bonus", f"Get coins worth {pct(bonus['NetWorthPercentage'])} of everything "
                       "you have spent.")
            ru[bid] = ("Бонус инвестора", f"Монеты на {pct(bonus['NetWorthPercentage'])} от всех ваших трат.")
    return en, ru


def mine_names():
    en, ru = {}, {}
    for i in range(1, E.MINES + 1):
        r = E.mine_resource(i)
        re_, rr = RAW[r - 1]
        if i == 1:
            en[i], ru[i] = "Stone Quarry", "Каменный карьер"
        elif i == E.MINES:
            en[i], ru[i] = "Core Drill", "Буровая «Ядро»"
        elif i == E.first_mine_of_resource(r):
            en[i], ru[i] = f"{re_} Mine", f"Шахта «{rr}»"
        else:
            en[i], ru[i] = f"Deep {re_} Mine", f"Глубинная шахта «{rr}»"
    return en, ru


FIXED = {
    # key: (English, Russian)
    "PerSecondFormat": ("{0}/s", "{0}/с"),
    "LvlFormat": ("Lv. {0}", "Ур. {0}"),
    "Level": ("Level", "Уровень"),
    "Max": ("Max", "Макс."),
    "UpgradeButton_Build": ("Build", "Построить"),
    "UpgradeButton_Unlock": ("Unlock", "Открыть"),
    "UpgradeButton_Upgrade": ("Upgrade", "Улучшить"),
    "UpgradeButton_UpgradeRank": ("Rank up", "Повысить ранг"),
    "AdsButton_Free": ("Free", "Бесплатно"),
    "AdsButton_Claim": ("Claim", "Забрать"),
    "AdsButton_ClaimX2": ("Claim x2", "Забрать x2"),
    "LobbyButton_Stock": ("Stock", "Склад"),
    "LobbyButton_Craft": ("Craft", "Цех"),
    "LobbyButton_Upgrades": ("Research", "Исследования"),
    "LobbyButton_Managers": ("Managers", "Менеджеры"),
    "LobbyButton_Boosters": ("Boosters", "Бустеры"),
    "LobbyButton_Shop": ("Shop", "Магазин"),
    "DialogHeader_Appoint": ("Appoint", "Назначить"),
    "DialogHeader_Stock": ("Stock", "Склад"),
    "DialogHeader_Craft": ("Craft", "Производство"),
    "DialogHeader_SelectRecipe": ("Select recipe", "Выбор рецепта"),
    "DialogHeader_Upgrades": ("Research", "Исследования"),
    "DialogHeader_Managers": ("Managers", "Менеджеры"),
    "DialogHeader_Boosters": ("Boosters", "Бустеры"),
    "DialogHeader_OfflineIncome": ("Welcome back!", "С возвращением!"),
    "DialogHeader_LootBoxOpening": ("Loot box", "Сундук"),
    "DialogHeader_VipOffer": ("VIP visitor", "VIP-гость"),
    "DialogHeader_TimeSkip": ("Time skip", "Скачок времени"),
    "MiningPoint_StatName_ProductionSpeed": ("Production speed", "Скорость добычи"),
    "MiningPoint_StatName_ShipSpeed": ("Ship speed", "Скорость корабля"),
    "MiningPoint_StatName_ShipCapacity": ("Ship capacity", "Вместимость корабля"),
    "DialogAfterPurchase_Proceed": ("Continue", "Продолжить"),
    "DialogAfterPurchase_ThankYouText": ("Thank you! Your purchase is ready.", "Спасибо! Покупка получена."),
    "TabName_Stock_Raw": ("Raw", "Сырьё"),
    "TabName_Stock_Material": ("Materials", "Материалы"),
    "TabName_Stock_Product": ("Products", "Продукты"),
    "ResourcesStock_Sell": ("Sell", "Продать"),
    "ResourcesStock_CollectedFormat": ("Collected", "Собрано"),
    "ResourcesStock_UnitPrice": ("Unit price", "Цена за штуку"),
    "Craft_CraftSpeed": ("Craft speed", "Скорость производства"),
    "Craft_AddItem": ("Add item", "Добавить"),
    "TabName_Craft_Materials": ("Materials", "Материалы"),
    "TabName_Craft_Products": ("Products", "Продукты"),
    "Upgrades_UpgradeUnlocked": ("Researched", "Изучено"),
    "Rank_Rank": ("Rank", "Ранг"),
    "Rank_TapToIncrease": ("Tap to rank up!", "Нажмите, чтобы повысить ранг!"),
    "Rank_Rewards": ("Rank rewards", "Награды ранга"),
    "Quest_Completed": ("Completed", "Выполнено"),
    "Quest_Currency_Earn_Soft": ("Earn coins", "Заработайте монеты"),
    "Quest_Currency_Own_Soft": ("Save up coins", "Накопите монеты"),
    "Quest_Currency_Spend_Soft": ("Spend coins", "Потратьте монеты"),
    "Quest_UnlockMiningPoint": ("Build {0}", "Постройте: {0}"),
    "Quest_UnlockUpgrade": ("Research {0}", "Изучите: {0}"),
    "Quest_AccumulateNetWorth": ("Invest in your base", "Вложите монеты в базу"),
    "DialogManagers_Found": ("Hired: {0}/{1}", "Нанято: {0}/{1}"),
    "DialogManagers_NotFound": ("Not found yet", "Ещё не найдены"),
    "Tier_Rare": ("Rare", "Редкий"),
    "Tier_Epic": ("Epic", "Эпический"),
    "Tier_Legendary": ("Legendary", "Легендарный"),
    "DialogHeader_ReplaceManager": ("Replace manager?", "Заменить менеджера?"),
    "Label_ManagerBusy": ("Works at {0}", "Работает: {0}"),
    "Button_No": ("No", "Нет"),
    "Button_Swap": ("Swap", "Заменить"),
    "LootBox_Open": ("Open", "Открыть"),
    "LootBox_TapToClaim": ("Tap to claim", "Нажмите, чтобы забрать"),
    "TimeSkip_Hour_Format": ("{0} hour", "{0} ч"),
    "TimeSkip_Hours_Format": ("{0} hours", "{0} ч"),
    "Label_ManagerAssigned": ("Assigned", "Назначен"),
    "ManagerCard_New": ("New!", "Новый!"),
    "Upgrade_LockedReason_Rank": ("Requires rank {0}", "Нужен ранг {0}"),
    "Upgrade_LockedReason_Upgrade": ("Requires {0}", "Нужно: {0}"),
    "DialogHeader_Settings": ("Settings", "Настройки"),
    "SettingsLabel_Language": ("Language", "Язык"),
    "Label_AssignManager": ("Assign a manager", "Назначьте менеджера"),
    "OfflineIncome_Info": ("Your base kept working while you were away.", "Ваша база работала, пока вас не было."),
    "MaximumOfflineTime": ("Max. offline time: {0} h", "Макс. время офлайн: {0} ч"),
    "TimeAway": ("Time away", "Вас не было"),
    "TimeAway_Bad": ("You were away for more than {0} h", "Вас не было больше {0} ч"),
    "TimeAway_Good": ("You were away for {0}", "Вас не было: {0}"),
    "Button_Great": ("Great!", "Отлично!"),
    "Currency_Hard": ("Crystals", "Кристаллы"),
    "Currency_Soft": ("Coins", "Монеты"),
    "Currency_ManagerUpgrade": ("Contracts", "Контракты"),
    "Quest_Currency_Own": ("Save up {0}", "Накопите: {0}"),
    "Quest_Currency_Earn": ("Earn {0}", "Заработайте: {0}"),
    "Quest_Currency_Spend": ("Spend {0}", "Потратьте: {0}"),
    "Quest_Resource_Own": ("Keep in stock", "Храните на складе"),
    "Quest_Resource_Earn": ("Collect", "Соберите"),
    "Quest_Resource_Spend": ("Use up {0}", "Израсходуйте: {0}"),
    "Quest_Resource_Raw_Own": ("Have {0} in stock", "Храните на складе: {0}"),
    "Quest_Resource_Raw_Earn": ("Mine {0}", "Добудьте: {0}"),
    "Quest_Resource_Material_Own": ("Have {0} in stock", "Храните на складе: {0}"),
    "Quest_Resource_Material_Earn": ("Make {0}", "Произведите: {0}"),
    "Quest_Resource_Product_Own": ("Have {0} in stock", "Храните на складе: {0}"),
    "Quest_Resource_Product_Earn": ("Make {0}", "Произведите: {0}"),
    "Notification_NoInGame2Hours": ("Your ships are waiting! The stock is full of goods.",
                                    "Корабли ждут! Склад полон товаров."),
    "Notification_NoInGame24Hours": ("Your managers miss you. Come back and expand the base!",
                                     "Менеджеры скучают. Возвращайтесь и расширяйте базу!"),
    "Notification_NoInGame72Hours": ("New stations are ready to be built.", "Новые станции готовы к постройке."),
    "Notification_NoInGame168Hours": ("Your mining empire needs its boss!", "Вашей горной империи нужен босс!"),
    "DialogHeader_PassiveIncome": ("Gold mine", "Золотой рудник"),
    "PassiveIncomeUpgrade_Speed": ("Income", "Доход"),
    "PassiveIncomeUpgrade_Capacity": ("Storage", "Хранилище"),
    "PassiveIncomeTotal": ("Stored", "Накоплено"),
    "PerMinuteFormat": ("{0}/min", "{0}/мин"),
    "PassiveIncomeCollect": ("Collect", "Собрать"),
    "PassiveIncomeCollectDoubled": ("Collect x2", "Собрать x2"),
    "Shop_Hour": ("h", "ч"),
    "Shop_Minute": ("{0} min", "{0} мин"),
    "DoubleProduction_Decription": ("Watch a video to double all stations' stats.",
                                    "Посмотрите видео, чтобы удвоить параметры всех станций."),
    "DialogHeader_DoubleProduction": ("Double production", "Двойная добыча"),
    "DoubleProduction_RewardDecription": ("Keep double production running to collect rewards.",
                                          "Поддерживайте двойную добычу, чтобы собирать награды."),
    "DoubleProduction_NextRewardIn": ("New rewards in {0}", "Новые награды через {0}"),
    "DoubleProduction_MaxHours": ("Up to 4 hours", "До 4 часов"),
    "Button_Incomex2": ("Income x2", "Доход x2"),
    "IncomeX2_Income": ("Income", "Доход"),
    "DialogHeader_CleaningPoint": ("Dirty spot", "Загрязнение"),
    "CleaningPoint_Description_NotBuilt": ("Build the cleaning station to clean this spot.",
                                           "Постройте станцию очистки, чтобы убрать это место."),
    "CleaningPoint_Button_BuyCleaningFactory": ("Build station", "Построить станцию"),
    "CleaningPoint_Description_SendRobot": ("Send a cleaning bot to get the reward.",
                                            "Отправьте робота-уборщика за наградой."),
    "CleaningPoint_CleaningTime": ("Cleaning time: {0}", "Время уборки: {0}"),
    "CleaningPoint_Button_SendRobot": ("Send bot", "Отправить"),
    "CleaningPoint_Description_Offer": ("All bots are busy. Get more bots!", "Все роботы заняты. Получите больше!"),
    "CleaningPoint_Description_CleaningInProgress": ("Cleaning in progress...", "Идёт уборка..."),
    "CleaningPoint_Button_SkipFree": ("Skip", "Пропустить"),
    "CleaningPoint_Reward": ("Reward", "Награда"),
    "CleaningPoint_Description_Finished": ("All clean! Claim your reward.", "Чисто! Заберите награду."),
    "DialogHeader_CleaningFactory": ("Cleaning station", "Станция очистки"),
    "CleaningFactory_FactoryDescription": ("Cleaning bots clear dirty spots around the base and find rewards.",
                                           "Роботы-уборщики чистят базу и находят награды."),
    "CleaningFactory_Description": ("Your cleaning bots", "Ваши роботы-уборщики"),
    "CleaningFactory_Bot_Busy": ("Busy", "Занят"),
    "CleaningFactory_Bot_Free": ("Free", "Свободен"),
    "CleaningFactory_Bot_Locked": ("Locked", "Закрыт"),
    "CleaningFactory_FactoryUpgradeRequired": ("Research the cleaning station first.",
                                               "Сначала изучите станцию очистки."),
    "CleaningFactory_Button_Unlock": ("Get bots", "Получить"),
    "Offer_Cleaning_Bots": ("Extra cleaning bots", "Дополнительные роботы"),
    "DialogOffline_Offer_Description": ("Earn for longer while you are away!", "Зарабатывайте дольше без вас!"),
    "WarningMessage_ReachRank": ("Reach rank {0} to unlock", "Откроется на ранге {0}"),
    "WarningMessage_GetManagerCards": ("Find manager cards to unlock", "Найдите карточки менеджеров"),
    "WarningMessage_UnlockCraftUnitMaterials": ("Research the refinery first", "Сначала изучите завод материалов"),
    "WarningMessage_UnlockCraftUnitProducts": ("Research the factory first", "Сначала изучите фабрику"),
    "Timer_DigitalClock_MinutesSeconds_NoTimer": ("--:--", "--:--"),
    "OfferHeader_VipOffer": ("VIP offer", "VIP-предложение"),
    "OfferHeader_BoostProduction": ("Boost production", "Ускорьте добычу"),
    "OfferHeader_StarterPack": ("Starter pack", "Набор новичка"),
    "OfferHeader_SpeedUpProduction": ("Double craft speed", "Двойная скорость производства"),
    "OfferHeader_OfflineIncome": ("Long offline income", "Долгий доход офлайн"),
    "OfferHeader_DoubleMining": ("Double mining", "Двойная добыча навсегда"),
    "OfferHeader_NoAds": ("No ads", "Без рекламы"),
    "OfferDescrption_VipOffer": ("A VIP investor brings a gift for your base.", "VIP-инвестор привёз подарок."),
    "OfferDescrption_BoostProduction": ("Speed up every station for a while.", "Ускорьте все станции на время."),
    "OfferDescrption_StarterPack": ("A great start: an epic manager, boosters and a premium loot box.",
                                    "Отличный старт: эпический менеджер, бустеры и премиум-сундук."),
    "OfferDescrption_OfflineIncome": ("Earn for up to 12 hours while you are away.",
                                      "Доход до 12 часов, пока вас нет."),
    "OfferDescrption_SpeedUpProduction": ("All craft units work twice as fast, forever.",
                                          "Все цеха навсегда работают вдвое быстрее."),
    "OfferDescrption_DoubleMining": ("All stations' stats doubled, forever.",
                                     "Параметры всех станций удвоены навсегда."),
    "OfferDescrption_AdditionalCleaningBots": ("Two more cleaning bots for your station.",
                                               "Ещё два робота для станции очистки."),
    "OfferDescrption_NoAds": ("Get every ad reward without watching ads.", "Награды за рекламу — без рекламы."),
    "CleaningBot_FactoryUpgradeRequired": ("Needs the cleaning station", "Нужна станция очистки"),
    "DialogTimeSkip_Descrption": ("You got {0} of production!", "Вы получили {0} производства!"),
    "Hour_Format": ("{0} hour", "{0} ч"),
    "Hours_Format": ("{0} hours", "{0} ч"),
    "UpgradesTree_Name": ("Research tree", "Дерево исследований"),
    "UpgradesTree_Description": ("Spend resources on research to grow your base.",
                                 "Тратьте ресурсы на исследования, чтобы развивать базу."),
    "DialogHeader_Booster_SelectMiningPoint": ("Choose a station", "Выберите станцию"),
    "DialogHeader_RankUp": ("New rank!", "Новый ранг!"),
    "DialogRankUp_Rewards": ("Your rewards", "Ваши награды"),
    "Offer_BlockName_Rank_10_Pack": ("Rank 10 pack", "Набор 10 ранга"),
    "Offer_BlockName_Rank_15_Pack": ("Rank 15 pack", "Набор 15 ранга"),
    "Offer_BlockName_Rank_20_Pack": ("Rank 20 pack", "Набор 20 ранга"),
    "TutorialSpeech_Welcome_1": ("Welcome, boss! This rocky planet is ours to mine.",
                                 "Добро пожаловать, босс! Эта планета — наша шахта."),
    "TutorialSpeech_Welcome_2": ("Every great base starts with one station.",
                                 "Любая великая база начинается с одной станции."),
    "TutorialSpeech_Welcome_3": ("Tap here to build your first station.", "Нажмите, чтобы построить первую станцию."),
    "TutorialSpeech_Welcome_4": ("The station mines resources, and ships carry them to the base.",
                                 "Станция добывает ресурсы, а корабли везут их на базу."),
    "TutorialSpeech_Welcome_5": ("More cargo means more coins!", "Больше груза — больше монет!"),
    "TutorialSpeech_Welcome_6": ("Tap the station to see what it can do.", "Нажмите на станцию, чтобы открыть её."),
    "TutorialSpeech_Welcome_7": ("Upgrade the production speed.", "Улучшите скорость добычи."),
    "TutorialSpeech_Welcome_8": ("Resources arrive at the stock. Let's take a look.",
                                 "Ресурсы попадают на склад. Заглянем туда."),
    "TutorialSpeech_Welcome_9": ("Choose a resource.", "Выберите ресурс."),
    "TutorialSpeech_Welcome_10": ("Sell it for coins.", "Продайте его за монеты."),
    "TutorialSpeech_Welcome_11": ("Well done! Spend coins on upgrades and new stations.",
                                  "Отлично! Тратьте монеты на улучшения и новые станции."),
    "TutorialSpeech_BuildStation_1": ("You can afford a second station. Build it!",
                                      "Хватает на вторую станцию. Стройте!"),
    "TutorialSpeech_BuildStation_2": ("This station mines a new, more valuable resource.",
                                      "Эта станция добывает новый, более ценный ресурс."),
    "TutorialSpeech_LevelUp_1": ("All quests done! Tap to reach the next rank.",
                                 "Все задания выполнены! Нажмите, чтобы повысить ранг."),
    "TutorialSpeech_BuildRefinery_1": ("Research opens new buildings. Let's build a refinery.",
                                       "Исследования открывают новые здания. Построим завод."),
    "TutorialSpeech_BuildRefinery_2": ("The refinery turns raw resources into pricier materials.",
                                       "Завод превращает сырьё в более дорогие материалы."),
    "TutorialSpeech_BuildRefinery_3": ("Now it crafts on its own while there are ingredients.",
                                       "Теперь он работает сам, пока хватает ингредиентов."),
    "TutorialSpeech_HireManager_1": ("You found a manager card! Let's hire them.",
                                     "Вы нашли карточку менеджера! Наймём его."),
    "TutorialSpeech_HireManager_2": ("Hire the manager.", "Наймите менеджера."),
    "TutorialSpeech_HireManager_3": ("Now put the manager to work at a station.",
                                     "Теперь назначьте менеджера на станцию."),
    "TutorialSpeech_HireManager_4": ("Managers boost their station. Collect cards to level them up.",
                                     "Менеджеры ускоряют станцию. Собирайте карточки для их роста."),
    "TutorialSpeech_VipInvestor_1": ("A VIP investor has arrived! Tap the robot.",
                                     "Прибыл VIP-инвестор! Нажмите на робота."),
    "TutorialSpeech_VipInvestor_2": ("This time the gift is free. Take it!", "В этот раз подарок бесплатный. Берите!"),
    "TutorialSpeech_VipSpeedBoost_1": ("VIP robots sometimes bring boosters too. Don't miss them!",
                                       "VIP-роботы иногда привозят и бустеры. Не пропустите!"),
    "TutorialSpeech_MineBoost_1": ("You have a station booster. Let's try it!", "У вас есть ускоритель станции. Попробуем!"),
    "TutorialSpeech_MineBoost_2": ("Activate the booster.", "Включите бустер."),
    "TutorialSpeech_MineBoost_3": ("Pick the station to boost.", "Выберите станцию для ускорения."),
    "TutorialSpeech_MineBoost_4": ("The station works much faster for a while.",
                                   "Станция работает намного быстрее на время."),
    "TutorialSpeech_GoldMine_1": ("The gold mine is ready!", "Золотой рудник готов!"),
    "TutorialSpeech_GoldMine_2": ("It earns coins all the time. Tap it.", "Он всё время приносит монеты. Нажмите на него."),
    "TutorialSpeech_GoldMine_3": ("Come back often: its storage fills up.", "Заходите почаще: хранилище заполняется."),
    "TutorialSpeech_DoubleProfit_1": ("Double production is here: watch a video to double every station!",
                                      "Двойная добыча: посмотрите видео и удвойте все станции!"),
    "TutorialSpeech_CleaningStation_1": ("The cleaning station is built. Its bots clean dirty spots.",
                                         "Станция очистки построена. Её роботы убирают загрязнения."),
    "TutorialSpeech_CleaningStation_2": ("Here is a dirty spot. Tap it.", "Вот загрязнение. Нажмите на него."),
    "TutorialSpeech_CleaningStation_3": ("The bot is on its way. Cleaning takes a little time.",
                                         "Робот в пути. Уборка займёт немного времени."),
    "TutorialSpeech_CleaningStation_4": ("Clean spots hide rewards. Collect them!",
                                         "В загрязнениях прячутся награды. Собирайте их!"),
    "Link_PrivacyPolicy": ("https://example.com/dravolt/privacy", "https://example.com/dravolt/privacy"),
    "Link_TermsOfUse": ("https://example.com/dravolt/terms", "https://example.com/dravolt/terms"),
    "Link_FAQ": ("https://example.com/dravolt/faq", "https://example.com/dravolt/faq"),
    "Icon_Currency_Soft_Btn": ("<sprite name=Icon_Currency_Soft_Btn>", "<sprite name=Icon_Currency_Soft_Btn>"),
    "Icon_Currency_Hard_Btn": ("<sprite name=Icon_Currency_Hard_Btn>", "<sprite name=Icon_Currency_Hard_Btn>"),
    "Icon_Currency_ManagerUpgrade_Btn": ("<sprite name=Icon_Currency_ManagerUpgrade_Btn>",
                                         "<sprite name=Icon_Currency_ManagerUpgrade_Btn>"),
    "Culture": ("en-US", "ru-RU"),
    "System_UnknownError_Title": ("Something went wrong", "Что-то пошло не так"),
    "System_UnknownError_Message": ("The game hit an unexpected problem. Restart to continue.",
                                    "В игре произошла непредвиденная ошибка. Перезапустите её, чтобы продолжить."),
    "Loading_Hint_1": ("Managers speed up mining points even while you are away.",
                       "Менеджеры ускоряют шахты, даже когда вас нет в игре."),
    "Loading_Hint_2": ("Upgrade ships to carry more ore to the stock.",
                       "Улучшайте корабли, чтобы они возили больше руды на склад."),
    "Loading_Hint_3": ("Craft materials and products: they sell for far more than raw ore.",
                       "Создавайте материалы и товары: они стоят намного дороже сырья."),
    "Loading_Hint_4": ("Cleaning bots clear the land and bring rewards.",
                       "Роботы-уборщики очищают землю и приносят награды."),
    "Loading_Hint_5": ("Boosters make production faster for a while.", "Бустеры на время ускоряют производство."),
    "Loading_Hint_6": ("Complete quests to reach the next rank.", "Выполняйте задания, чтобы получить следующий ранг."),
    "System_SaveFailed_Message": ("Progress could not be saved. The game will try again.",
                                  "Не удалось сохранить прогресс. Игра попробует ещё раз."),
    "System_SaveStopped_Message": ("Progress is not being saved: the save file can't be read. Check the game's data folder.",
                                   "Прогресс не сохраняется: файл сохранения не читается. Проверьте папку данных игры."),
    "System_Restart_Button": ("Restart", "Перезапустить"),
    "System_BlockedUser_Title": ("Account blocked", "Аккаунт заблокирован"),
    "System_BlockedUser_Message": ("This account has been blocked. Contact support.",
                                   "Аккаунт заблокирован. Обратитесь в поддержку."),
    "System_DuplicateConnection_Title": ("Another session", "Другой сеанс"),
    "System_DuplicateConnection_Message": ("The game was started on another device.",
                                           "Игра запущена на другом устройстве."),
    "System_LostConnection_Throbber": ("Reconnecting...", "Переподключение..."),
    "System_Maintenance_Title": ("Maintenance", "Технические работы"),
    "System_Maintenance_Message_NoTime": ("We are improving the game. Please come back later.",
                                          "Мы улучшаем игру. Зайдите позже."),
    "System_Maintenance_Message_Time": ("We are improving the game. We will be back soon.",
                                        "Мы улучшаем игру. Скоро вернёмся."),
    "System_VersionNotSupported_Title": ("Update needed", "Нужно обновление"),
    "System_VersionNotSupported_Message": ("This version is no longer supported. Please update the game.",
                                           "Эта версия больше не поддерживается. Обновите игру."),
    "System_VersionNotSupported_Update": ("Update", "Обновить"),
    "System_Link_Update_Android": ("https://play.google.com/store/apps", "https://play.google.com/store/apps"),
    "System_Link_Update_iOS": ("https://apps.apple.com", "https://apps.apple.com"),
    "Common_Ok": ("OK", "ОК"),
    "Common_Buy": ("Buy", "Купить"),
    "Common_Next": ("Next", "Далее"),
    "Common_Continue": ("Continue", "Продолжить"),
    "Common_Get": ("Get", "Получить"),
    "Common_Go": ("Go", "Вперёд"),
    "Common_Cancel": ("Cancel", "Отмена"),
    "Common_Yes": ("Yes", "Да"),
    "Common_No": ("No", "Нет"),
    "Common_Loading": ("Loading...", "Загрузка..."),
    "Common_Settings": ("Settings", "Настройки"),
    "Common_Or": ("or", "или"),
    "Popup_ChangeLanguage_Title": ("Language", "Язык"),
    "Popup_ChangeLanguage_Text": ("The game will restart to change the language.",
                                  "Для смены языка игра перезапустится."),
    "Popup_ChangeLanguage_Language": ("English", "Русский"),
    "SocialNetworks_Connected": ("Connected", "Подключено"),
    "SocialNetworks_Error_Desc": ("Could not sign in. Please try again later.",
                                  "Не удалось войти. Попробуйте позже."),
    "SocialNetworks_Error_Title": ("Sign-in failed", "Ошибка входа"),
    "SocialNetworks_ExistingUserLogin_Desc": ("This account already has progress. Load it?",
                                              "У этого аккаунта уже есть прогресс. Загрузить его?"),
    "SocialNetworks_ExistingUserLogin_Title": ("Existing progress", "Найден прогресс"),
    "SocialNetworks_Throbber_Connecting": ("Connecting...", "Подключение..."),
    "Support_Email": ("support@example.com", "support@example.com"),
    "Support_EmailSubject": ("Dravolt support", "Поддержка Dravolt"),
    "Support_EmailBody": ("Describe your problem here:", "Опишите проблему здесь:"),
    "WidgetGameSettings_PrivacyPolicy": ("Privacy policy", "Политика конфиденциальности"),
    "WidgetGameSettings_TermsOfUse": ("Terms of use", "Условия использования"),
    "Timer_Days": ("days", "дн."),
    "Timer_DaysHours": ("{0}d {1}h", "{0} д {1} ч"),
    "Timer_HoursMinutes": ("{0}h {1}m", "{0} ч {1} мин"),
    "Timer_MinutesSeconds": ("{0}m {1}s", "{0} мин {1} с"),
    "Timer_Seconds": ("{0}s", "{0} с"),
    "Timer_Minutes": ("{0} min", "{0} мин"),
    "WidgetGameSettings_SoundsVolume": ("Sounds", "Звуки"),
    "WidgetGameSettings_SoundsOff": ("Sounds off", "Звуки выкл."),
    "WidgetGameSettings_MusicVolume": ("Music", "Музыка"),
    "WidgetGameSettings_MusicOff": ("Music off", "Музыка выкл."),
    "PlayerInfo_UserID": ("Player ID", "ID игрока"),
    "Popup_FunctionalityNotReady_Title": ("Coming soon", "Скоро"),
    "Popup_FunctionalityNotReady_Message": ("This feature is on its way.", "Эта функция скоро появится."),
    "Popup_LockedButton_Title": ("Locked", "Закрыто"),
    "Popup_LockedButton_Message": ("Keep playing to unlock this.", "Продолжайте играть, чтобы открыть."),
    "ShopBlock_Name_LootBoxes": ("Loot boxes", "Сундуки"),
    "ShopBlock_Name_Boosters": ("Boosters", "Бустеры"),
    "ShopBlock_Name_HardPacks": ("Crystals", "Кристаллы"),
    "ShopBlock_Name_ManagerCurrencyPacks": ("Contracts", "Контракты"),
    "ShopBlock_Name_TimeSkipBoosters": ("Time skips", "Скачки времени"),
    "ShopBlock_Name_DynamicItems": ("Daily deals", "Товары дня"),
    "ShopBlock_Name_StarterPack": ("Starter pack", "Набор новичка"),
    "ShopBlock_Name_SpecialOffers": ("Special offers", "Спецпредложения"),
    "LootBox_Name_LootBox_Basic": ("Basic box", "Обычный сундук"),
    "LootBox_Name_LootBox_Premium": ("Premium box", "Премиум-сундук"),
    "LootBox_Name_LootBox_Legendary": ("Legendary box", "Легендарный сундук"),
}


def all_texts():
    """key -> (English, Russian) for every key these tables hold."""
    t = dict(FIXED)
    en, ru = mine_names()
    for i in range(1, E.MINES + 1):
        t[f"MiningPoint_Name_{E.mine_id(i)}"] = (en[i], ru[i])
    for r, (a, b) in enumerate(RAW, 1):
        t[f"ProductionResource_{E.raw_id(r)}"] = (a, b)
    for j, (a, b) in enumerate(MATERIALS, 1):
        t[f"ProductionResource_{E.material_id(j)}"] = (a, b)
    for k, (a, b) in enumerate(PRODUCTS, 1):
        t[f"ProductionResource_{E.product_id(k)}"] = (a, b)
    for n, (a, b) in enumerate(MANAGERS, 1):
        t[f"ManagerName_{S.manager_id(n)}"] = (a, b)
    ue, ur = upgrade_texts()
    for uid in ue:
        t[f"Upgrade_Name_{uid}"] = (ue[uid][0], ur[uid][0])
        t[f"Upgrade_Description_{uid}"] = (ue[uid][1], ur[uid][1])
    be, br = booster_texts()
    for bid in be:
        t[f"Booster_Name_{bid}"] = (be[bid][0], br[bid][0])
        t[f"Booster_Description_{bid}"] = (be[bid][1], br[bid][1])
        t[f"Quest_UseBooster_{bid}"] = ("Use {0}", "Используйте: {0}")
    return t
