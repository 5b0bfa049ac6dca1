<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>app::Application</name>
    <message>
        <source>Вестоград Братска</source>
        <translation>Vestograd Bratsk</translation>
    </message>
</context>
<context>
    <name>db::Error</name>
    <message>
        <source>Таблица «%1» не ищется.</source>
        <translation>Table “%1” cannot be searched.</translation>
    </message>
    <message>
        <source>Текст одного столбца таблицы не помещается в память программы.</source>
        <translation>The text of one column of a table does not fit in the program&apos;s memory.</translation>
    </message>
    <message>
        <source>Файл базы данных «%1» не найден.</source>
        <translation>Database file “%1” not found.</translation>
    </message>
    <message>
        <source>«%1» не является файлом базы данных.</source>
        <translation>“%1” is not a database file.</translation>
    </message>
    <message>
        <source>Соединение с базой данных «%1» закрыто.</source>
        <translation>The connection to database “%1” is closed.</translation>
    </message>
    <message>
        <source>В таблице «%1» файла «%2» нет поля «%3» для упорядочения.</source>
        <translation>Table “%1” of file “%2” has no field “%3” to sort by.</translation>
    </message>
    <message>
        <source>Таблица «%1» не связана с базой данных.</source>
        <translation>Table “%1” is not connected to a database.</translation>
    </message>
    <message>
        <source>Таблица «%1» закрыта.</source>
        <translation>Table “%1” is closed.</translation>
    </message>
    <message>
        <source>В таблице «%1» нет поля «%2».</source>
        <translation>Table “%1” has no field “%2”.</translation>
    </message>
    <message>
        <source>Запрос к таблице «%1» не связан с базой данных.</source>
        <translation>The query on table “%1” is not connected to a database.</translation>
    </message>
    <message>
        <source>В таблице «%1» файла «%2» нет столбца «%3».</source>
        <translation>Table “%1” of file “%2” has no column “%3”.</translation>
    </message>
    <message>
        <source>текст</source>
        <translation>text</translation>
    </message>
    <message>
        <source>целое число</source>
        <translation>whole number</translation>
    </message>
    <message>
        <source>денежная сумма</source>
        <translation>money</translation>
    </message>
    <message>
        <source>дата и время</source>
        <translation>date and time</translation>
    </message>
    <message>
        <source>любое значение</source>
        <translation>any value</translation>
    </message>
    <message>
        <source>Столбец «%3» таблицы «%1» файла «%2» хранит тип %4, а нужен тип «%5».</source>
        <translation>Column “%3” of table “%1” of file “%2” holds type %4, but type “%5” is needed.</translation>
    </message>
</context>
<context>
    <name>screens::AdsHub</name>
    <message>
        <source>Все объявления города</source>
        <translation>All ads of the city</translation>
    </message>
    <message>
        <source>Добавить объявление</source>
        <translation>Place an ad</translation>
    </message>
    <message>
        <source>Все объявления</source>
        <translation>All ads</translation>
    </message>
    <message>
        <source>нашего города</source>
        <translation>of our city</translation>
    </message>
    <message>
        <source>Быстрый поиск по базе...</source>
        <translation>Quick search in the directory...</translation>
    </message>
</context>
<context>
    <name>screens::Bands</name>
    <message>
        <source>Закрыть таблицу</source>
        <translation>Close table</translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Вернуться</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Точное время</source>
        <translation>Exact time</translation>
    </message>
</context>
<context>
    <name>screens::GeneralDirectory</name>
    <message>
        <source>Быстрый поиск по базе...</source>
        <translation>Quick search in the directory...</translation>
    </message>
    <message>
        <source>Выберите маршрут:</source>
        <translation>Choose a route:</translation>
    </message>
    <message>
        <source>А/ст Падун:</source>
        <translation>Padun bus station:</translation>
    </message>
    <message>
        <source>ГЭС:</source>
        <translation>Hydro power station:</translation>
    </message>
    <message>
        <source>Общая справочная система</source>
        <translation>City information directory</translation>
    </message>
    <message>
        <source>Юридические</source>
        <translation>Organisations</translation>
    </message>
    <message>
        <source>лица</source>
        <translation>and companies</translation>
    </message>
    <message>
        <source>Расписание</source>
        <translation>Timetable</translation>
    </message>
    <message>
        <source>Автобусы МПАТП</source>
        <translation>MPATP buses</translation>
    </message>
    <message>
        <source>Выберите маршрут</source>
        <translation>Choose a route</translation>
    </message>
</context>
<context>
    <name>screens::MainScreen</name>
    <message>
        <source>Справочная книга</source>
        <translation>Directory</translation>
    </message>
    <message>
        <source>2010 год</source>
        <translation>2010</translation>
    </message>
    <message>
        <source>Объявления</source>
        <translation>Ads</translation>
    </message>
    <message>
        <source>Текущая недедя</source>
        <translation>This week</translation>
    </message>
    <message>
        <source>Главные новости</source>
        <translation>Top news</translation>
    </message>
    <message>
        <source>Спецрепортажи</source>
        <translation>Special reports</translation>
    </message>
    <message>
        <source>Кинотеатры</source>
        <translation>Cinemas</translation>
    </message>
    <message>
        <source>и театры</source>
        <translation>and theatres</translation>
    </message>
    <message>
        <source>Рестораны и кафе</source>
        <translation>Restaurants, cafés</translation>
    </message>
    <message>
        <source>Бары и сауны</source>
        <translation>Bars and saunas</translation>
    </message>
    <message>
        <source>Торговые центры</source>
        <translation>Shopping centres</translation>
    </message>
    <message>
        <source>и гипермаркеты</source>
        <translation>and hypermarkets</translation>
    </message>
    <message>
        <source>Музеи, галерии</source>
        <translation>Museums, galleries</translation>
    </message>
    <message>
        <source>и выставки</source>
        <translation>and exhibitions</translation>
    </message>
    <message>
        <source>Библиотеки</source>
        <translation>Libraries</translation>
    </message>
    <message>
        <source>и архивы</source>
        <translation>and archives</translation>
    </message>
    <message>
        <source>Больницы</source>
        <translation>Hospitals</translation>
    </message>
    <message>
        <source>и санатории</source>
        <translation>and sanatoria</translation>
    </message>
    <message>
        <source>Образование</source>
        <translation>Education</translation>
    </message>
    <message>
        <source>и карьера</source>
        <translation>and careers</translation>
    </message>
    <message>
        <source>Парикмахерские</source>
        <translation>Hairdressers</translation>
    </message>
    <message>
        <source>Салоны красоты</source>
        <translation>Beauty salons</translation>
    </message>
    <message>
        <source>Спорткомплексы</source>
        <translation>Sports centres</translation>
    </message>
    <message>
        <source>Кружки и секции</source>
        <translation>Clubs and classes</translation>
    </message>
    <message>
        <source>Строительство</source>
        <translation>Construction</translation>
    </message>
    <message>
        <source>и ремонт</source>
        <translation>and repairs</translation>
    </message>
    <message>
        <source>Услуги</source>
        <translation>Services</translation>
    </message>
    <message>
        <source>и предложения</source>
        <translation>and offers</translation>
    </message>
    <message>
        <source>Транспорт</source>
        <translation>Transport</translation>
    </message>
    <message>
        <source>и перевозки</source>
        <translation>and haulage</translation>
    </message>
    <message>
        <source>Производство</source>
        <translation>Manufacturing</translation>
    </message>
    <message>
        <source>и оборудование</source>
        <translation>and equipment</translation>
    </message>
    <message>
        <source>Государственные</source>
        <translation>Government</translation>
    </message>
    <message>
        <source>учреждения</source>
        <translation>offices</translation>
    </message>
    <message>
        <source>ВЕСТОГРАД - %1</source>
        <translation>VESTOGRAD - %1</translation>
    </message>
    <message>
        <source>Русский язык</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>Английский язык</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Английский перевод не загрузился; табло остаётся на русском.</source>
        <translation>The English translation did not load; the board stays in Russian.</translation>
    </message>
    <message>
        <source>Список афоризмов пуст</source>
        <translation>The list of aphorisms is empty</translation>
    </message>
    <message>
        <source>Загрузка обновления: %1 %</source>
        <translation>Downloading the update: %1 %</translation>
    </message>
    <message>
        <source>Загрузка обновления: %1 МБ</source>
        <translation>Downloading the update: %1 MB</translation>
    </message>
    <message>
        <source>Поиск обновлений</source>
        <translation>Looking for updates</translation>
    </message>
    <message>
        <source>Обновление за %1, %2</source>
        <translation>Updated on %1 %2</translation>
    </message>
    <message>
        <source>Нет связи с сервером.</source>
        <translation>No connection to the server.</translation>
    </message>
</context>
<context>
    <name>screens::OrganisationDirectory</name>
    <message>
        <source>Введите слово для поиска...</source>
        <translation>Type a word to search...</translation>
    </message>
    <message>
        <source>Отключить быстрый фильтр по описанию</source>
        <translation>Turn off the quick filter by description</translation>
    </message>
    <message>
        <source>Организации</source>
        <translation>Organisations</translation>
    </message>
    <message>
        <source>Подробнее</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Контактная информация:</source>
        <translation>Contact information:</translation>
    </message>
    <message>
        <source>Тел.:</source>
        <translation>Tel.:</translation>
    </message>
    <message>
        <source>Сайт:</source>
        <translation>Site:</translation>
    </message>
    <message>
        <source>Почта:</source>
        <translation>Mail:</translation>
    </message>
    <message>
        <source>Адрес местонахождения:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>Дом:</source>
        <translation>No.:</translation>
    </message>
    <message>
        <source>Улица:</source>
        <translation>Street:</translation>
    </message>
    <message>
        <source>Дополнительно:</source>
        <translation>Also:</translation>
    </message>
    <message>
        <source>Более подробная информация о товарах и услугах находится на вкладке Подробнее (либо двойной щелчок по строке с именем организации).</source>
        <translation>More about the goods and services is on the Details tab (or double-click the organisation&apos;s row).</translation>
    </message>
    <message>
        <source>Справочная книга - юридические лица</source>
        <translation>Directory - organisations</translation>
    </message>
</context>
<context>
    <name>screens::ResultsWindow</name>
    <message>
        <source>Результат поиска</source>
        <translation>Search results</translation>
    </message>
</context>
<context>
    <name>screens::Search</name>
    <message>
        <source>Ничего не найдено</source>
        <translation>Nothing found</translation>
    </message>
    <message>
        <source>Показаны результаты для «%1»</source>
        <translation>Showing results for “%1”</translation>
    </message>
</context>
<context>
    <name>screens::TableBrowser</name>
    <message>
        <source>Все объявления нашего города</source>
        <translation>All ads of our city</translation>
    </message>
    <message>
        <source>Категория:</source>
        <translation>Category:</translation>
    </message>
    <message>
        <source>Тема:</source>
        <translation>Subject:</translation>
    </message>
    <message>
        <source>Контактное лицо:</source>
        <translation>Contact person:</translation>
    </message>
    <message>
        <source>Адрес:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>Телефон:</source>
        <translation>Phone:</translation>
    </message>
    <message>
        <source>Дата размещения:</source>
        <translation>Date placed:</translation>
    </message>
    <message>
        <source>Текст объявления:</source>
        <translation>Ad text:</translation>
    </message>
    <message>
        <source>Наименование:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Электронный ящик или сайт:</source>
        <translation>E-mail or website:</translation>
    </message>
    <message>
        <source>Описание:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Введите слово для поиска...</source>
        <translation>Type a word to search...</translation>
    </message>
</context>
<context>
    <name>screens::WebsiteQrOverlay</name>
    <message>
        <source>Наш сайт: наведите камеру телефона на код</source>
        <translation>Our website: point your phone&apos;s camera at the code</translation>
    </message>
</context>
<context>
    <name>ui::DateTimeBanner</name>
    <message>
        <source>Воскресенье</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Понедельник</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Вторник</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Среда</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Четверг</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Пятница</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Суббота</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Январь</source>
        <translation>January</translation>
    </message>
    <message>
        <source>Февраль</source>
        <translation>February</translation>
    </message>
    <message>
        <source>Март</source>
        <translation>March</translation>
    </message>
    <message>
        <source>Апрель</source>
        <translation>April</translation>
    </message>
    <message>
        <source>Май</source>
        <translation>May</translation>
    </message>
    <message>
        <source>Июнь</source>
        <translation>June</translation>
    </message>
    <message>
        <source>Июль</source>
        <translation>July</translation>
    </message>
    <message>
        <source>Август</source>
        <translation>August</translation>
    </message>
    <message>
        <source>Сентябрь</source>
        <translation>September</translation>
    </message>
    <message>
        <source>Октябрь</source>
        <translation>October</translation>
    </message>
    <message>
        <source>Ноябрь</source>
        <translation>November</translation>
    </message>
    <message>
        <source>Декабрь</source>
        <translation>December</translation>
    </message>
    <message>
        <source>%1 год</source>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>ui::Errors</name>
    <message>
        <source>Непредвиденная ошибка.</source>
        <translation>Unexpected error.</translation>
    </message>
</context>
</TS>
