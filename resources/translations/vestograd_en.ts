<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>Departures</name>
    <message>
        <source>(маршрут ходит по будням)</source>
        <translation>(the route runs on weekdays)</translation>
    </message>
    <message>
        <source>(маршрут ходит по выходным)</source>
        <translation>(the route runs at weekends)</translation>
    </message>
    <message>
        <source>Сегодня рейсов больше нет; первый завтра в %1</source>
        <translation>No more buses today; the first tomorrow at %1</translation>
    </message>
    <message>
        <source>Ближайший: %1 (через %2 мин)</source>
        <translation>Next: %1 (in %2 min)</translation>
    </message>
    <message>
        <source>, затем %1</source>
        <translation>, then %1</translation>
    </message>
</context>
<context>
    <name>TakeAway</name>
    <message>
        <source>Наведите камеру телефона на код</source>
        <translation>Point your phone&apos;s camera at the code</translation>
    </message>
    <message>
        <source>Эта запись не помещается в код</source>
        <translation>This entry does not fit in a code</translation>
    </message>
    <message>
        <source>Взять с собой</source>
        <translation>Take it with you</translation>
    </message>
</context>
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
    <name>screens::Aphorisms</name>
    <message>
        <source>Молчание - золото.(Русская народная мудрость)</source>
        <translation>Silence is golden. (Russian folk wisdom)</translation>
    </message>
    <message>
        <source>Без труда не выловишь и рыбку из пруда.(Русская пословица)</source>
        <translation>Without labour you will not even pull a fish out of a pond. (Russian proverb)</translation>
    </message>
    <message>
        <source>Век живи - век учись.(Русская народная мудрость)</source>
        <translation>Live and learn. (Russian folk wisdom)</translation>
    </message>
    <message>
        <source>Тише едешь - дальше будешь. (Русская пословица)</source>
        <translation>Slow and steady wins the race. (Russian proverb)</translation>
    </message>
    <message>
        <source>Науки юношей питают, Отраду старым подают, В счастливой жизни украшают, В несчастной случай берегут; В домашних трудностях утеха И в дальних странствах не помеха. Науки пользуют везде...(Михаил Васильевич Ломоносов)</source>
        <translation>Sciences nourish the young, Give joy to the old, Adorn a happy life, Guard us in misfortune; A comfort in troubles at home And no hindrance in distant travels. Sciences are of use everywhere... (Mikhail Vasilyevich Lomonosov)</translation>
    </message>
    <message>
        <source>Ученье - свет, а неученье - тьма.(Русская народная мудрость)</source>
        <translation>Learning is light, and ignorance is darkness. (Russian folk wisdom)</translation>
    </message>
    <message>
        <source>Краткость - сестра таланта.(Антон Павлович Чехов)</source>
        <translation>Brevity is the sister of talent. (Anton Pavlovich Chekhov)</translation>
    </message>
    <message>
        <source>Семь раз отмерь - один раз отрежь.(Русская пословица)</source>
        <translation>Measure seven times, cut once. (Russian proverb)</translation>
    </message>
    <message>
        <source>Зри в корень!(Козьма Прутков)</source>
        <translation>Look to the root! (Kozma Prutkov)</translation>
    </message>
    <message>
        <source>Не имей сто рублей, а имей сто друзей.(Русская пословица).</source>
        <translation>Better a hundred friends than a hundred roubles. (Russian proverb)</translation>
    </message>
    <message>
        <source>Делу время - потехе час.(Русская народная мудрость)</source>
        <translation>Work comes first, then play. (Russian folk wisdom)</translation>
    </message>
    <message>
        <source>Не делай другим того, чего не желаешь себе. (Конфуций)</source>
        <translation>Do not do to others what you do not wish for yourself. (Confucius)</translation>
    </message>
    <message>
        <source>Любишь кататься - люби и саночки возить.(Русская пословица)</source>
        <translation>If you like to sledge, you must like to pull the sledge uphill too. (Russian proverb)</translation>
    </message>
    <message>
        <source>Чтение - вот лучшее учение.(Александр Сергеевич Пушкин)</source>
        <translation>Reading is the best learning. (Alexander Sergeyevich Pushkin)</translation>
    </message>
    <message>
        <source>Что посеешь, то и пожнёшь.(Русская народная мудрость)  </source>
        <translation>As you sow, so shall you reap. (Russian folk wisdom)</translation>
    </message>
    <message>
        <source>Поспешишь - людей насмешишь.(Русская пословица)</source>
        <translation>Haste makes waste. (Russian proverb)</translation>
    </message>
    <message>
        <source>Уча, мы учимся.(Сенека)</source>
        <translation>While we teach, we learn. (Seneca)</translation>
    </message>
    <message>
        <source>Глаза боятся, а руки делают.(Русская народная мудрость)</source>
        <translation>The eyes fear, but the hands do. (Russian folk wisdom)</translation>
    </message>
    <message>
        <source>Все счастливые семьи похожи друг на друга, каждая несчастливая семья несчастлива по-своему.(Лев Николаевич Толстой)</source>
        <translation>All happy families are alike; each unhappy family is unhappy in its own way. (Leo Nikolayevich Tolstoy)</translation>
    </message>
    <message>
        <source>Друг познаётся в беде.(Русская пословица)</source>
        <translation>A friend in need is a friend indeed. (Russian proverb)</translation>
    </message>
    <message>
        <source>Никто не обнимет необъятного.(Козьма Прутков)</source>
        <translation>No one can embrace the unembraceable. (Kozma Prutkov)</translation>
    </message>
    <message>
        <source>Не откладывай на завтра то, что можно сделать сегодня.(Русская народная мудрость)</source>
        <translation>Never put off till tomorrow what you can do today. (Russian folk wisdom)</translation>
    </message>
    <message>
        <source>Счастливые часов не наблюдают.(Александр Грибоедов)</source>
        <translation>The happy do not watch the clock. (Alexander Griboyedov)</translation>
    </message>
    <message>
        <source>Хлеб всему голова. (Русская народная мудрость)</source>
        <translation>Bread is the head of everything. (Russian folk wisdom)</translation>
    </message>
    <message>
        <source>Учиться и не размышлять - напрасно терять время, размышлять и не учиться - губительно.(Конфуций)</source>
        <translation>Learning without thought is labour lost; thought without learning is perilous. (Confucius)</translation>
    </message>
    <message>
        <source>Кончил дело - гуляй смело.(Русская пословица)</source>
        <translation>Work done, have your fun. (Russian proverb)</translation>
    </message>
    <message>
        <source>Под лежачий камень вода не течёт.(Русская народная мудрость)</source>
        <translation>No water flows under a lying stone. (Russian folk wisdom)</translation>
    </message>
    <message>
        <source>Если хочешь быть счастливым, будь им.(Козьма Прутков).</source>
        <translation>If you want to be happy, be so. (Kozma Prutkov)</translation>
    </message>
    <message>
        <source>Старый друг лучше новых двух.(Русская пословица)</source>
        <translation>One old friend is better than two new ones. (Russian proverb)</translation>
    </message>
    <message>
        <source>В человеке должно быть всё прекрасно: и лицо, и одежда, и душа, и мысли.(Антон Павлович Чехов)</source>
        <translation>Everything in a person should be beautiful: the face, the clothes, the soul and the thoughts. (Anton Pavlovich Chekhov)</translation>
    </message>
    <message>
        <source>Береги платье снову, а честь смолоду.(Русская народная мудрость)</source>
        <translation>Take care of your clothes while they are new, and of your honour while you are young. (Russian folk wisdom)</translation>
    </message>
    <message>
        <source>Знание - сила.(Фрэнсис Бэкон)</source>
        <translation>Knowledge is power. (Francis Bacon)</translation>
    </message>
    <message>
        <source>Терпение и труд всё перетрут.(Русская пословица)</source>
        <translation>Patience and work grind everything down. (Russian proverb)</translation>
    </message>
    <message>
        <source>Не тот беден, у кого мало что есть, а тот, кто хочет большего. (Сенека)</source>
        <translation>It is not the man who has too little who is poor, but the man who craves more. (Seneca)</translation>
    </message>
    <message>
        <source>Утро вечера мудренее.(Русская народная мудрость)</source>
        <translation>The morning is wiser than the evening. (Russian folk wisdom)</translation>
    </message>
    <message>
        <source>Гордиться славою своих предков не только можно, но и должно; не уважать оной есть постыдное малодушие.(Александр Сергеевич Пушкин)</source>
        <translation>To take pride in the glory of one&apos;s ancestors is not only permitted but proper; not to respect it is shameful faint-heartedness. (Alexander Sergeyevich Pushkin)</translation>
    </message>
    <message>
        <source>Слово не воробей: вылетит - не поймаешь.(Русская пословица)</source>
        <translation>A word is not a sparrow: once it flies out, you will not catch it. (Russian proverb)</translation>
    </message>
    <message>
        <source>Специалист подобен флюсу: полнота его односторонняя.(Козьма Прутков)</source>
        <translation>A specialist is like a swollen cheek: his fullness is one-sided. (Kozma Prutkov)</translation>
    </message>
    <message>
        <source>Лучше поздно, чем никогда.(Русская народная мудрость)</source>
        <translation>Better late than never. (Russian folk wisdom)</translation>
    </message>
    <message>
        <source>Нет величия там, где нет простоты, добра и правды.(Лев Николаевич Толстой)  </source>
        <translation>There is no greatness where there is no simplicity, goodness and truth. (Leo Nikolayevich Tolstoy)</translation>
    </message>
    <message>
        <source>На вкус и цвет товарищей нет.(Русская пословица)</source>
        <translation>There is no accounting for taste. (Russian proverb)</translation>
    </message>
    <message>
        <source>Я знаю только то, что ничего не знаю.(Сократ)</source>
        <translation>I know only that I know nothing. (Socrates)</translation>
    </message>
    <message>
        <source>Повторение - мать учения.(Русская народная мудрость)</source>
        <translation>Repetition is the mother of learning. (Russian folk wisdom)</translation>
    </message>
    <message>
        <source>Во дни сомнений, во дни тягостных раздумий о судьбах моей родины, - ты один мне поддержка и опора, о великий, могучий, правдивый и свободный русский язык!(Иван Сергеевич Тургенев)</source>
        <translation>In days of doubt, in days of painful brooding over the fate of my homeland, you alone are my support and stay, O great, mighty, truthful and free Russian language! (Ivan Sergeyevich Turgenev)</translation>
    </message>
    <message>
        <source>В гостях хорошо, а дома лучше. (Русская пословица)</source>
        <translation>East or west, home is best. (Russian proverb)</translation>
    </message>
    <message>
        <source>Благородный муж требователен к себе, низкий человек требователен к другим.(Конфуций)</source>
        <translation>The noble man asks much of himself; the small man asks much of others. (Confucius)</translation>
    </message>
    <message>
        <source>Мир не без добрых людей.(Русская народная мудрость)</source>
        <translation>The world is not without kind people. (Russian folk wisdom)</translation>
    </message>
    <message>
        <source>Лучшее - враг хорошего.(Вольтер)</source>
        <translation>The best is the enemy of the good. (Voltaire)</translation>
    </message>
    <message>
        <source>Каков мастер, такова и работа.(Русская пословица)</source>
        <translation>As the workman, so the work. (Russian proverb)</translation>
    </message>
    <message>
        <source>Бросая в воду камешки, смотри на круги, ими образуемые; иначе такое бросание будет пустою забавою.(Козьма Прутков)</source>
        <translation>When you throw pebbles into the water, watch the circles they make; otherwise the throwing is idle fun. (Kozma Prutkov)</translation>
    </message>
    <message>
        <source>Доброе слово и кошке приятно.(Русская народная мудрость).</source>
        <translation>Even a cat likes a kind word. (Russian folk wisdom)</translation>
    </message>
    <message>
        <source>Поэтом можешь ты не быть, Но гражданином быть обязан.(Николай Алексеевич Некрасов)</source>
        <translation>You need not be a poet, But you must be a citizen. (Nikolai Alexeyevich Nekrasov)</translation>
    </message>
    <message>
        <source>Не спеши языком, торопись делом.(Русская пословица)</source>
        <translation>Be slow to talk and quick to act. (Russian proverb)</translation>
    </message>
    <message>
        <source>Дайте мне точку опоры, и я переверну Землю.(Архимед)</source>
        <translation>Give me a place to stand, and I will move the Earth. (Archimedes)</translation>
    </message>
    <message>
        <source>Ум хорошо, а два лучше.(Русская народная мудрость)</source>
        <translation>Two heads are better than one. (Russian folk wisdom)</translation>
    </message>
    <message>
        <source>Умом Россию не понять, Аршином общим не измерить: У ней особенная стать - В Россию можно только верить.(Фёдор Иванович Тютчев)</source>
        <translation>Russia cannot be understood with the mind, Nor measured with a common yardstick: She has a stature of her own - In Russia one can only believe. (Fyodor Ivanovich Tyutchev)</translation>
    </message>
    <message>
        <source>Дело мастера боится.(Русская пословица)</source>
        <translation>Work fears the master. (Russian proverb)</translation>
    </message>
    <message>
        <source>Пока мы откладываем жизнь, она проходит.(Сенека)</source>
        <translation>While we put life off, it passes by. (Seneca)</translation>
    </message>
    <message>
        <source>Язык до Киева доведёт.(Русская народная мудрость)</source>
        <translation>Ask, and your tongue will take you as far as Kiev. (Russian folk wisdom)</translation>
    </message>
    <message>
        <source>Беда, коль пироги начнёт печи сапожник, А сапоги тачать пирожник.(Иван Андреевич Крылов)</source>
        <translation>It is trouble when the cobbler starts to bake the pies, And the pie-maker to stitch the boots. (Ivan Andreyevich Krylov)</translation>
    </message>
    <message>
        <source>Один в поле не воин. (Русская пословица)</source>
        <translation>One man in the field is no army. (Russian proverb)</translation>
    </message>
    <message>
        <source>Я мыслю, следовательно, существую.(Рене Декарт)</source>
        <translation>I think, therefore I am. (René Descartes)</translation>
    </message>
    <message>
        <source>Грамоте учиться - всегда пригодится.(Русская пословица)</source>
        <translation>Learning to read and write always comes in handy. (Russian proverb)</translation>
    </message>
    <message>
        <source>О, сколько нам открытий чудных Готовит просвещенья дух, И опыт, сын ошибок трудных, И гений, парадоксов друг, И случай, бог изобретатель.(Александр Сергеевич Пушкин)</source>
        <translation>Oh, how many wondrous discoveries The spirit of enlightenment prepares for us, And experience, the son of hard mistakes, And genius, the friend of paradoxes, And chance, the god of invention. (Alexander Sergeyevich Pushkin)</translation>
    </message>
    <message>
        <source>Всякому овощу своё время.(Русская народная мудрость)</source>
        <translation>Every vegetable has its season. (Russian folk wisdom)</translation>
    </message>
    <message>
        <source>Усердие всё превозмогает!(Козьма Прутков)</source>
        <translation>Diligence overcomes everything! (Kozma Prutkov)</translation>
    </message>
    <message>
        <source>Худой мир лучше доброй ссоры.(Русская пословица)  </source>
        <translation>A lean peace is better than a fat quarrel. (Russian proverb)</translation>
    </message>
    <message>
        <source>Какой же русский не любит быстрой езды?(Николай Васильевич Гоголь)</source>
        <translation>And what Russian does not love fast driving? (Nikolai Vasilyevich Gogol)</translation>
    </message>
    <message>
        <source>Не зная броду, не суйся в воду.(Русская народная мудрость)</source>
        <translation>Do not go into the water without knowing the ford. (Russian folk wisdom)</translation>
    </message>
    <message>
        <source>Платон мне друг, но истина дороже.(Аристотель)</source>
        <translation>Plato is my friend, but truth is dearer. (Aristotle)</translation>
    </message>
    <message>
        <source>Не красна изба углами, а красна пирогами.(Русская пословица)</source>
        <translation>A house is made fair not by its corners but by its pies. (Russian proverb)</translation>
    </message>
    <message>
        <source>Встретив достойного человека, думай о том, как сравняться с ним. Встретив недостойного, присмотрись к себе и исправь свои недостатки.(Конфуций)</source>
        <translation>When you meet a worthy man, think of how to equal him. When you meet an unworthy one, look into yourself and mend your own faults. (Confucius)</translation>
    </message>
    <message>
        <source>Москва не сразу строилась.(Русская пословица)</source>
        <translation>Moscow was not built in a day. (Russian proverb)</translation>
    </message>
    <message>
        <source>Глядя на мир, нельзя не удивляться!(Козьма Прутков)</source>
        <translation>Looking at the world, one cannot help but wonder! (Kozma Prutkov)</translation>
    </message>
    <message>
        <source>Жизнь коротка, искусство вечно.(Гиппократ)</source>
        <translation>Life is short, art is long. (Hippocrates)</translation>
    </message>
    <message>
        <source>Сказка ложь, да в ней намёк! Добрым молодцам урок.(Александр Сергеевич Пушкин)</source>
        <translation>A tale is a lie, but there is a hint in it! A lesson for good young men. (Alexander Sergeyevich Pushkin)</translation>
    </message>
    <message>
        <source>Что имеем - не храним, потерявши - плачем.(Козьма Прутков)</source>
        <translation>What we have we do not keep; having lost it, we weep. (Kozma Prutkov)</translation>
    </message>
    <message>
        <source>И дым Отечества нам сладок и приятен.(Александр Грибоедов)</source>
        <translation>Even the smoke of the Fatherland is sweet and pleasant to us. (Alexander Griboyedov)</translation>
    </message>
    <message>
        <source>Может собственных Платонов И быстрых разумом Невтонов Российская земля рождать.(Михаил Ломоносов)</source>
        <translation>The Russian land can give birth to Platos of its own And Newtons quick of mind. (Mikhail Lomonosov)</translation>
    </message>
    <message>
        <source>А вы, друзья, как ни садитесь, Всё в музыканты не годитесь. (Иван Андреевич Крылов)</source>
        <translation>But you, my friends, however you sit, Will never be fit to be musicians. (Ivan Andreyevich Krylov)</translation>
    </message>
    <message>
        <source>Пришёл, увидел, победил.(Юлий Цезарь)</source>
        <translation>I came, I saw, I conquered. (Julius Caesar)</translation>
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
    <name>screens::LargeCard</name>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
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
    <message>
        <source>Версия для слабовидящих</source>
        <translation>Low-vision version</translation>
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
    <message>
        <source>дом %1</source>
        <translation>house %1</translation>
    </message>
    <message>
        <source>%1, дом %2</source>
        <translation>%1, house %2</translation>
    </message>
    <message>
        <source>Телефон:</source>
        <translation>Phone:</translation>
    </message>
    <message>
        <source>Адрес:</source>
        <translation>Address:</translation>
    </message>
</context>
<context>
    <name>screens::ResultsWindow</name>
    <message>
        <source>Результат поиска</source>
        <translation>Search results</translation>
    </message>
    <message>
        <source>Найдено %1 организация</source>
        <translation>Organisations found: %1</translation>
    </message>
    <message>
        <source>Найдено %1 организации</source>
        <translation>Organisations found: %1</translation>
    </message>
    <message>
        <source>Найдено %1 организаций</source>
        <translation>Organisations found: %1</translation>
    </message>
    <message>
        <source>Найдено %1 объявление</source>
        <translation>Ads found: %1</translation>
    </message>
    <message>
        <source>Найдено %1 объявления</source>
        <translation>Ads found: %1</translation>
    </message>
    <message>
        <source>Найдено %1 объявлений</source>
        <translation>Ads found: %1</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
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
    <name>screens::Speech</name>
    <message>
        <source>Озвучить</source>
        <translation>Read aloud</translation>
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
